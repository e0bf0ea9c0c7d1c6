// Web Audio for the game's voices (linked with --js-library). Browsers let a page make sound
// only once the player has touched it or pressed a key, so the AudioContext is made at that
// first touch or key; until then clips decode in an offline context and voices keep time on
// the page's clock, silently and without an error. Each voice: its clip's buffer source ->
// a stereo gain (so a mono clip reaches both ears) -> split -> a gain per ear -> merge -> the
// master gain -> an analyser (what tests listen to) -> the speakers.
mergeInto(LibraryManager.library, {
  $ZavrinAudio: {
    context: null,
    decoder: null,
    master: null,
    analyser: null,
    clips: {},
    voices: {},
    now: function () {
      return performance.now() / 1000;
    },
    decodingContext: function () {
      if (ZavrinAudio.context) return ZavrinAudio.context;
      if (!ZavrinAudio.decoder) {
        var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
        if (Offline) ZavrinAudio.decoder = new Offline(2, 44100, 44100);
      }
      return ZavrinAudio.decoder;
    },
    // Where a voice has got to in its clip (seconds), playing or waiting for its sound.
    position: function (voice) {
      if (voice.paused) return voice.offset;
      return voice.offset + (ZavrinAudio.now() - voice.startedAt) * voice.rate;
    },
    // Gives a voice its sound once there is a context, a decoded clip and it is not paused.
    sound: function (id) {
      var voice = ZavrinAudio.voices[id];
      var context = ZavrinAudio.context;
      if (!voice || voice.source || voice.paused || voice.ended || !context) return;
      var clip = ZavrinAudio.clips[voice.clip];
      if (!clip || !clip.buffer) return;
      var duration = clip.buffer.duration;
      var at = ZavrinAudio.position(voice);
      if (voice.loop) {
        at = duration > 0 ? at % duration : 0;
      } else if (at >= duration) {
        voice.ended = true;
        return;
      }
      var source = context.createBufferSource();
      source.buffer = clip.buffer;
      source.loop = voice.loop;
      source.playbackRate.value = voice.rate;
      var stereo = context.createGain();
      stereo.channelCount = 2;
      stereo.channelCountMode = 'explicit';
      stereo.channelInterpretation = 'speakers';
      var split = context.createChannelSplitter(2);
      var left = context.createGain();
      var right = context.createGain();
      var merge = context.createChannelMerger(2);
      left.gain.value = voice.left;
      right.gain.value = voice.right;
      source.connect(stereo);
      stereo.connect(split);
      split.connect(left, 0);
      split.connect(right, 1);
      left.connect(merge, 0, 0);
      right.connect(merge, 0, 1);
      merge.connect(ZavrinAudio.master);
      source.onended = function () {
        if (voice.source !== source) return;  // stopped for a pause or replaced
        voice.source = null;
        voice.ended = true;
        merge.disconnect();
      };
      voice.source = source;
      voice.ears = [left, right];
      voice.merge = merge;
      source.start(0, at);
    },
    silence: function (voice) {
      if (!voice.source) return;
      var source = voice.source;
      voice.source = null;
      try {
        source.stop();
      } catch (e) {}
      voice.merge.disconnect();
    },
    // The first touch or key: the context starts, and every voice that is going sounds.
    wake: function () {
      if (!ZavrinAudio.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        var context = new Context();
        ZavrinAudio.context = context;
        ZavrinAudio.master = context.createGain();
        ZavrinAudio.analyser = context.createAnalyser();
        ZavrinAudio.analyser.fftSize = 2048;
        ZavrinAudio.master.connect(ZavrinAudio.analyser);
        ZavrinAudio.analyser.connect(context.destination);
        for (var id in ZavrinAudio.voices) ZavrinAudio.sound(id);
      }
      if (ZavrinAudio.context.state !== 'running' && !document.hidden) {
        var resumed = ZavrinAudio.context.resume();
        if (resumed && resumed.catch) resumed.catch(function () {});
      }
    },
  },
  zavrin_audio_start__deps: ['$ZavrinAudio'],
  zavrin_audio_start: function () {
    ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
      window.addEventListener(name, ZavrinAudio.wake, { capture: true, passive: true });
    });
    // A page in the background is quiet, and sounds again when it comes back.
    document.addEventListener('visibilitychange', function () {
      var context = ZavrinAudio.context;
      if (!context) return;
      var change = document.hidden ? context.suspend() : context.resume();
      if (change && change.catch) change.catch(function () {});
    });
    // For tests and a curious player: what the speakers get now.
    Module.zavrinAudioProbe = function () {
      var probe = { state: ZavrinAudio.context ? ZavrinAudio.context.state : 'none', level: 0, sounding: 0 };
      for (var id in ZavrinAudio.voices) {
        var voice = ZavrinAudio.voices[id];
        if (voice.source && voice.left + voice.right > 0) probe.sounding++;
      }
      if (ZavrinAudio.analyser) {
        var samples = new Float32Array(ZavrinAudio.analyser.fftSize);
        ZavrinAudio.analyser.getFloatTimeDomainData(samples);
        var sum = 0;
        for (var i = 0; i < samples.length; ++i) sum += samples[i] * samples[i];
        probe.level = Math.sqrt(sum / samples.length);
      }
      return probe;
    };
  },
  zavrin_audio_load__deps: ['$ZavrinAudio'],
  zavrin_audio_load: function (clip, path, bytes, size) {
    var entry = { buffer: null, failed: false, path: UTF8ToString(path) };
    ZavrinAudio.clips[clip] = entry;
    var copy = HEAPU8.slice(bytes, bytes + size).buffer;
    var decoder = ZavrinAudio.decodingContext();
    var failed = function () {
      entry.failed = true;
      console.warn("Sound clip '" + entry.path + "' could not be decoded by this browser; it stays silent.");
    };
    if (!decoder) {
      failed();
      return;
    }
    var decoded = function (buffer) {
      if (ZavrinAudio.clips[clip] !== entry) return;  // loaded again meanwhile
      entry.buffer = buffer;
      for (var id in ZavrinAudio.voices) {
        if (ZavrinAudio.voices[id].clip === clip) ZavrinAudio.sound(id);
      }
    };
    var promise = decoder.decodeAudioData(copy, decoded, failed);
    if (promise && promise.catch) promise.catch(function () {});
  },
  zavrin_audio_clip_usable__deps: ['$ZavrinAudio'],
  zavrin_audio_clip_usable: function (clip) {
    var entry = ZavrinAudio.clips[clip];
    return entry && !entry.failed ? 1 : 0;
  },
  zavrin_audio_forget_clip__deps: ['$ZavrinAudio'],
  zavrin_audio_forget_clip: function (clip) {
    delete ZavrinAudio.clips[clip];
  },
  zavrin_audio_play__deps: ['$ZavrinAudio'],
  zavrin_audio_play: function (id, clip, loop, startSeconds, rate) {
    ZavrinAudio.voices[id] = {
      clip: clip, loop: loop !== 0, offset: startSeconds, rate: rate, startedAt: ZavrinAudio.now(),
      paused: false, ended: false, source: null, left: 0, right: 0,
    };
    ZavrinAudio.sound(id);
  },
  zavrin_audio_stop__deps: ['$ZavrinAudio'],
  zavrin_audio_stop: function (id) {
    var voice = ZavrinAudio.voices[id];
    if (!voice) return;
    ZavrinAudio.silence(voice);
    delete ZavrinAudio.voices[id];
  },
  zavrin_audio_pause__deps: ['$ZavrinAudio'],
  zavrin_audio_pause: function (id) {
    var voice = ZavrinAudio.voices[id];
    if (!voice || voice.paused || voice.ended) return;
    voice.offset = ZavrinAudio.position(voice);
    voice.paused = true;
    ZavrinAudio.silence(voice);
  },
  zavrin_audio_resume__deps: ['$ZavrinAudio'],
  zavrin_audio_resume: function (id) {
    var voice = ZavrinAudio.voices[id];
    if (!voice || !voice.paused) return;
    voice.paused = false;
    voice.startedAt = ZavrinAudio.now();
    ZavrinAudio.sound(id);
  },
  zavrin_audio_levels__deps: ['$ZavrinAudio'],
  zavrin_audio_levels: function (id, left, right) {
    var voice = ZavrinAudio.voices[id];
    if (!voice) return;
    voice.left = left;
    voice.right = right;
    if (voice.ears) {
      voice.ears[0].gain.value = left;
      voice.ears[1].gain.value = right;
    }
  },
});
