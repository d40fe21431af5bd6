"""Media for the tests: clips made with ffmpeg, and recordings of the
null sink of a private sound server (harness/sound.py), which is how a
test on a machine without a sound card hears what the client played."""

import array
import math
import os
import subprocess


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


def record(server, path):
    """Starts recording the monitor of `server`'s null sink (s16le,
    stereo, SAMPLE_RATE) into `path`; returns the recorder."""
    return Recorder(dict(os.environ, **server.env), "bench.monitor", path)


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

