#include "app/replay/ReplayRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "app/check/StateHash.h"
#include "app/replay/ReplaySenderPath.h"
#include "app/script/NativeEntryPoints.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"
#include "framework/FrameworkHost.h"
#include "framework/log/Log.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "game/Platform/NativeMsgReceiver.h"

namespace Zavrin::App {

using Kind = ReplayEvent::Kind;

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::string& path, Framework::FrameworkHost& host,
                                                     NativeEntryPoints& natives, std::uint64_t seed,
                                                     double adDelaySeconds, std::string& error) {
  // Written line by line (a killed run keeps its lines), so it can not go through a temporary
  // file; a link at the path is refused rather than followed, and a FIFO nobody reads does not
  // hold the start.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0600);
  std::FILE* file = nullptr;
  if (fd >= 0) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file = ::fdopen(fd, "wb");
    if (file == nullptr) ::close(fd);
  }
  if (file == nullptr) {
    error = "can not write the replay '" + path + "': " +
            (errno == ELOOP ? std::string("it is a link; give the file itself") : std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<ReplayRecorder> recorder(new ReplayRecorder(file, path, host));
  Replay header;
  header.seed = seed;
  header.screenWidth = recorder->m_AfterLastStep.screen.x;
  header.screenHeight = recorder->m_AfterLastStep.screen.y;
  header.adDelaySeconds = adDelaySeconds;
  header.settingsHash = HashSettings(host.Setting());
  if (!recorder->Write(ReplayHeaderText(header))) {
    error = "can not write the replay '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  recorder->Watch(natives);
  return recorder;
}

ReplayRecorder::ReplayRecorder(std::FILE* file, std::string path, Framework::FrameworkHost& host)
    : m_File(file),
      m_Path(std::move(path)),
      m_Host(host),
      m_AfterLastStep(InputSnapshot::Capture(host.World())) {
  // Operations called while the world steps come from its own widgets (a click the pointers
  // already carry); the rest come from outside and are inputs.
  Framework::UIFormLogic::SetOperationObserver(
      [this](const Framework::UIFormLogic& logic, std::string_view name, Engine::Object* sender) {
        if (m_Stepping) return;
        ReplayEvent event;
        event.kind = Kind::Operation;
        event.name = logic.GetUIForm().GetLogicTypeName();
        event.argument = std::string(name);
        if (sender != nullptr) {
          // By its place under the form: a form has many widgets of one name (six level buttons).
          event.sender = ObjectPathUnder(logic.GetObject(), *sender).value_or(std::string());
          // A toggle changed before it called; the replay must switch it the same way.
          if (const auto* toggle = sender->GetComponent<Engine::Toggle>()) event.toggleOn = toggle->IsOn();
        }
        Note(std::move(event));
      });
  // Messages delivered between steps follow from an operation or a native call, which are
  // recorded themselves; during a step they come from the native layer on its own clock.
  MyGameNameSpace::NativeMsgReceiver::SetTap([this](std::string_view key) {
    if (m_Stepping) {
      ReplayEvent event;
      event.kind = Kind::Message;
      event.name = std::string(key);
      Note(std::move(event));
    }
    return true;
  });
}

ReplayRecorder::~ReplayRecorder() {
  Framework::UIFormLogic::SetOperationObserver({});
  MyGameNameSpace::NativeMsgReceiver::SetTap({});
  if (m_Natives != nullptr) m_Natives->SetObserver({});
  if (m_File != nullptr) std::fclose(m_File);
}

void ReplayRecorder::Watch(NativeEntryPoints& natives) {
  m_Natives = &natives;
  natives.SetObserver([this](std::string_view name, std::string_view argument) {
    if (m_Stepping) return;
    ReplayEvent event;
    event.kind = Kind::Native;
    event.name = std::string(name);
    event.argument = std::string(argument);
    Note(std::move(event));
  });
}

std::int64_t ReplayRecorder::NextFrame() const { return m_Host.World().GetTime().frameCount + 1; }

void ReplayRecorder::Note(ReplayEvent event) {
  event.frame = NextFrame();
  m_Pending.push_back(std::move(event));
}

std::optional<int> ReplayRecorder::BeforeStep(Engine::World& world) {
  AppendInputChanges(m_AfterLastStep, InputSnapshot::Capture(world), NextFrame(), m_Pending);
  m_Stepping = true;
  return std::nullopt;
}

void ReplayRecorder::AfterStep(Engine::World& world) {
  m_Stepping = false;
  m_AfterLastStep = InputSnapshot::Capture(world);
  if (m_Pending.empty()) return;
  // A reward paid during this step takes effect in the next one: it is written with that step's
  // inputs, so a run that stops first records no event after its end.
  const std::int64_t frame = world.GetTime().frameCount;
  const auto next = std::stable_partition(m_Pending.begin(), m_Pending.end(),
                                          [frame](const ReplayEvent& event) { return event.frame <= frame; });
  std::string text;
  for (auto it = m_Pending.begin(); it != next; ++it) text += ReplayEventLine(*it);
  m_Written += static_cast<std::size_t>(next - m_Pending.begin());
  m_Pending.erase(m_Pending.begin(), next);
  if (!text.empty()) Write(text);
}

int ReplayRecorder::Finish(Engine::World& world, int code) {
  m_Stepping = false;
  // Inputs of a step that did not come (the run stopped first) changed nothing.
  m_Pending.clear();
  const bool written = Write(ReplayEndLine(world.GetTime().frameCount));
  if (m_File != nullptr && std::fclose(m_File) != 0 && !m_Failed) {
    m_Failed = true;
    Framework::Log::Error("The replay '{0}' could not be written: {1}", m_Path, std::strerror(errno));
  }
  m_File = nullptr;
  if ((m_Failed || !written) && code == 0) return 1;
  return code;
}

bool ReplayRecorder::Write(const std::string& text) {
  if (m_File == nullptr || m_Failed) return false;
  // Flushed line by line in effect: a run that is killed keeps everything up to the last step.
  if (std::fwrite(text.data(), 1, text.size(), m_File) != text.size() || std::fflush(m_File) != 0) {
    m_Failed = true;
    Framework::Log::Error("The replay '{0}' could not be written: {1}", m_Path, std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace Zavrin::App
