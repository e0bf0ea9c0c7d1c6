#!/usr/bin/env bash
# Generates the game's audio files: the two music loops (.mp3, a minute each, composed by
# make-music.py and encoded with lame), the world sounds (each as .ogg and .wav) and the UI
# sounds (.ogg), made with sox. The output is committed; run this again only to change a sound.
# Needs sox and lame (Debian: sox lame), which this script installs when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v sox >/dev/null || ! command -v lame >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y sox lame
fi

music=Assets/GameMain/Music
sounds=Assets/GameMain/Sounds
ui=Assets/GameMain/UI/UISounds
mkdir -p "$music" "$sounds" "$ui"

# Mono, 22 kHz: small files that still sound clean on a phone speaker.
fmt=(-r 22050 -c 1)

tools/make-music.py "$music"

# One short shape per world sound, written twice: the game plays a world sound from its Ogg
# file or from its wave file depending on the caller (a monster's death, the skill: wave), so
# every row has both. The wave copy is kept at 8 bits and 11 kHz to stay small.
effect() {  # name, synth arguments...
  local name=$1; shift
  sox -n "${fmt[@]}" "$sounds/$name.ogg" synth "$@"
  sox -n -r 11025 -c 1 -b 8 "$sounds/$name.wav" synth "$@"
}
effect SwimStroke 0.25 brownnoise fade q 0.05 0.25 0.15 vol 0.5
effect Strike 0.18 square 220-80 fade q 0.005 0.18 0.1 vol 0.6
effect Hurt 0.3 sawtooth 300-120 fade q 0.01 0.3 0.15 vol 0.6
effect Death 0.9 sine 400-60 fade q 0.02 0.9 0.5 vol 0.7
effect Skill 0.4 sine 300-900 fade q 0.02 0.4 0.2 vol 0.6
effect MonsterDeath 0.6 sawtooth 180-40 fade q 0.01 0.6 0.3 vol 0.6
effect Jump 0.2 sine 300-600 fade q 0.01 0.2 0.1 vol 0.5
effect Land 0.2 brownnoise fade q 0.005 0.2 0.15 vol 0.6

ui_sound() {  # name, synth arguments...
  local name=$1; shift
  sox -n "${fmt[@]}" "$ui/$name.ogg" synth "$@"
}
ui_sound Click 0.06 sine 1200 fade q 0.002 0.06 0.04 vol 0.5
ui_sound AttackButton 0.08 square 500 fade q 0.002 0.08 0.05 vol 0.4
ui_sound LevelUp 0.6 sine 523-1046 fade q 0.01 0.6 0.2 vol 0.6
ui_sound Swipe 0.22 pinknoise fade q 0.01 0.22 0.16 highpass 1500 vol 0.5  # a strike at nothing

ls -l "$music" "$sounds" "$ui"
