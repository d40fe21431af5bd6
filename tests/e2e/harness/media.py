"""Media for the tests: clips made with ffmpeg, and a private PulseAudio
server with a null sink whose monitor is recorded, which is how a test on
a machine without a sound card hears what the client played."""

import array
import math
import os
import subprocess

from .waiting import wait_for

SAMPLE_RATE = 44100


def make_clip(path, tone_hz, seconds=3):
    """Writes an H.264/AAC MP4 of `seconds`: a moving test picture and a
    sine tone of `tone_hz` (ffmpeg's default level, about -18 dBFS)."""
    subprocess.run(
        ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
         "-f", "lavfi", "-i", f"testsrc=size=320x240:rate=25:duration={seconds}",
         "-f", "lavfi",
         "-i", f"sine=frequency={tone_hz}:duration={seconds}"
               f":sample_rate={SAMPLE_RATE}",
         "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
         "-c:a", "aac", "-b:a", "96k", "-shortest", "-movflags", "+faststart",
         path],
        check=True, timeout=60, stdin=subprocess.DEVNULL,
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    with open(path, "rb") as f:
        return f.read()


class SoundServer:
    """A PulseAudio server of the test's own, found by the clients through
    the XDG_RUNTIME_DIR they are given (its "pulse/native" socket), whose
    only sink is a null sink named `SINK`: whatever is played there can be
    recorded from its monitor source and nowhere else."""

    SINK = "probe"

    def __init__(self, home, runtime_dir, log_path, start_timeout=20):
        os.makedirs(runtime_dir, mode=0o700, exist_ok=True)
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime_dir)
        self.env.pop("PULSE_SERVER", None)
        self._socket = os.path.join(runtime_dir, "pulse", "native")
        self._recorders = []
        with open(log_path, "wb") as log:
            self.proc = subprocess.Popen(
                ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
                 "--use-pid-file=no", "--disable-shm=yes",
                 f"--load=module-null-sink sink_name={self.SINK}",
                 "--load=module-native-protocol-unix"],
                env=self.env, start_new_session=True,
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        try:
            wait_for(self._ready, start_timeout, "the PulseAudio server")
        except BaseException:
            self.stop()
            raise

    def _ready(self):
        if self.proc.poll() is not None:
            raise AssertionError(f"pulseaudio ended with {self.proc.returncode}")
        return os.path.exists(self._socket) and subprocess.run(
            ["pactl", "info"], env=self.env, stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            timeout=10).returncode == 0

    def record(self, path):
        """Starts recording the sink's monitor (s16le, stereo,
        SAMPLE_RATE) into `path`; returns the recorder."""
        recorder = Recorder(self.env, f"{self.SINK}.monitor", path)
        self._recorders.append(recorder)
        return recorder

    def stop(self):
        for recorder in self._recorders:
            recorder.stop()
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(10)


class Recorder:
    def __init__(self, env, source, path):
        self.path = path
        with open(path, "wb") as out:
            self.proc = subprocess.Popen(
                ["parec", "-d", source, "--format=s16le", "--channels=2",
                 f"--rate={SAMPLE_RATE}", "--raw"],
                env=env, stdin=subprocess.DEVNULL, stdout=out,
                stderr=subprocess.DEVNULL, start_new_session=True)

    def stop(self):
        """Ends the recording; returns the left channel's samples."""
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)
        samples = array.array("h")
        with open(self.path, "rb") as f:
            data = f.read()
        samples.frombytes(data[:len(data) - len(data) % 4])
        return samples[0::2]


def tone_power(samples, hz):
    """Goertzel: the power of frequency `hz` in `samples`, per sample."""
    if not samples:
        return 0.0
    coefficient = 2 * math.cos(2 * math.pi * hz / SAMPLE_RATE)
    s1 = s2 = 0.0
    for x in samples:
        s1, s2 = x + coefficient * s1 - s2, s1
    return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / len(samples)


def loud_part(samples, threshold=500, window=SAMPLE_RATE // 20):
    """The stretch from the first to the last 50 ms block whose peak
    exceeds `threshold`: what was played, without the silence around it."""
    blocks = [i for i in range(0, len(samples), window)
              if max(map(abs, samples[i:i + window]), default=0) > threshold]
    if not blocks:
        return samples[:0]
    return samples[blocks[0]:blocks[-1] + window]

