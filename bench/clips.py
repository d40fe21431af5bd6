"""The clips the playback benchmark plays, made with Debian's ffmpeg from
its own test sources (a moving test card and a tone), so nothing is
fetched. Made once into a cache folder and reused while the recipe stays
the same."""

import hashlib
import json
import os
import subprocess

SECONDS = 20

# name -> (file name, MIME type, ffmpeg output options). 1280x720 at 30 fps
# with stereo sound at 48 kHz, at bit rates a service would stream at.
CLIPS = {
    "h264": ("clip-h264-aac.mp4", "video/mp4", [
        "-c:v", "libx264", "-preset", "veryfast", "-profile:v", "high",
        "-pix_fmt", "yuv420p", "-b:v", "3M", "-maxrate", "3M",
        "-bufsize", "6M", "-g", "60",
        "-c:a", "aac", "-b:a", "128k", "-movflags", "+faststart"]),
    "vp9": ("clip-vp9-opus.webm", "video/webm", [
        "-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8",
        "-row-mt", "1", "-pix_fmt", "yuv420p", "-b:v", "2M", "-g", "60",
        "-c:a", "libopus", "-b:a", "128k"]),
}
LABELS = {"h264": "H.264/AAC", "vp9": "VP9/Opus"}


def _command(options, output):
    return ["ffmpeg", "-hide_banner", "-nostdin", "-y",
            "-f", "lavfi", "-i", f"testsrc2=size=1280x720:rate=30:d={SECONDS}",
            "-f", "lavfi", "-i",
            f"sine=frequency=440:sample_rate=48000:d={SECONDS}",
            "-ac", "2", "-shortest", *options, output]


def _ffmpeg_version():
    """ffmpeg's first line of -version: its release and build."""
    done = subprocess.run(["ffmpeg", "-hide_banner", "-version"],
                          check=True, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True)
    return done.stdout.splitlines()[0] if done.stdout else ""


def cached_name(file_name, options, ffmpeg_version):
    """The file name a clip is cached under: its name with a digest of the
    whole recipe (ffmpeg's command and version) in front of the extension,
    so that a changed recipe or another ffmpeg makes a new clip."""
    recipe = json.dumps([_command(options, file_name), ffmpeg_version])
    digest = hashlib.sha256(recipe.encode()).hexdigest()[:12]
    stem, extension = os.path.splitext(file_name)
    return f"{stem}-{digest}{extension}"


def make(cache_dir, name, log, ffmpeg_version=None):
    """Path of clip `name`, made first unless `cache_dir` has it from the
    same recipe."""
    file_name, _, options = CLIPS[name]
    if ffmpeg_version is None:
        ffmpeg_version = _ffmpeg_version()
    path = os.path.join(cache_dir,
                        cached_name(file_name, options, ffmpeg_version))
    if os.path.exists(path):
        return path
    os.makedirs(cache_dir, exist_ok=True)
    partial = path + ".partial" + os.path.splitext(path)[1]
    subprocess.run(_command(options, partial), check=True,
                   stdin=subprocess.DEVNULL, stdout=log,
                   stderr=subprocess.STDOUT)
    os.replace(partial, path)
    return path


def pages(cache_dir, log_path):
    """{path: fixture page} serving every clip, made as needed."""
    served = {}
    version = _ffmpeg_version()
    with open(log_path, "ab") as log:
        for name, (file_name, mime, _) in CLIPS.items():
            with open(make(cache_dir, name, log, version), "rb") as f:
                served[f"/{file_name}"] = (200, {"Content-Type": mime},
                                           f.read())
    return served


def url_path(name):
    return f"/clip.html?clip=/{CLIPS[name][0]}"
