#include "app/desktop/audio/MixerAudioBackend.h"

namespace Zavrin::Desktop {

struct MixerAudioBackend::Impl {};

MixerAudioBackend::MixerAudioBackend() : m_Impl(std::make_unique<Impl>()) {}
MixerAudioBackend::~MixerAudioBackend() = default;

bool MixerAudioBackend::Open(std::string* error) {
  if (error != nullptr) *error = "the mixer backend is not written yet";
  return false;
}
bool MixerAudioBackend::HasClip(std::string_view /*clipPath*/) const { return false; }
bool MixerAudioBackend::LoadClip(std::string_view /*clipPath*/, std::string_view /*bytes*/,
                                 std::string* error) {
  if (error != nullptr) *error = "no mixer";
  return false;
}
int MixerAudioBackend::PlayVoice(std::string_view /*clipPath*/, const Framework::VoiceParams& /*params*/) {
  return 0;
}
void MixerAudioBackend::StopVoice(int /*voiceId*/) {}
void MixerAudioBackend::PauseVoice(int /*voiceId*/) {}
void MixerAudioBackend::ResumeVoice(int /*voiceId*/) {}
void MixerAudioBackend::SetVoiceVolume(int /*voiceId*/, float /*volume*/) {}
void MixerAudioBackend::SetVoiceMute(int /*voiceId*/, bool /*mute*/) {}
void MixerAudioBackend::SetVoicePosition(int /*voiceId*/, const Engine::Vec3& /*position*/) {}
bool MixerAudioBackend::IsVoicePlaying(int /*voiceId*/) const { return false; }
void MixerAudioBackend::Update(float /*realDt*/) {}

}  // namespace Zavrin::Desktop
