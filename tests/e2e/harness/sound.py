"""A private sound server: PulseAudio with one null sink, so that programs
under test play real audio streams that go nowhere, on machines without a
sound card. Programs reach it through PULSE_SERVER (see `env`)."""

import os
import subprocess

from .process_tree import niced
from .waiting import wait_for


class SoundServer:
    """Owns one PulseAudio daemon, reachable at a socket in `runtime_dir`,
    until stop(). It loads nothing but a null sink and the socket, and
    never exits by itself when idle."""

    def __init__(self, runtime_dir, log_path, nice=0, start_timeout=15):
        os.makedirs(runtime_dir, mode=0o700, exist_ok=True)
        self.socket = os.path.join(runtime_dir, "pulse.sock")
        env = dict(os.environ, HOME=runtime_dir,
                   XDG_RUNTIME_DIR=runtime_dir,
                   PULSE_RUNTIME_PATH=runtime_dir,
                   PULSE_STATE_PATH=runtime_dir)
        env.pop("PULSE_SERVER", None)
        self._log = open(log_path, "wb")
        self._proc = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
             "--use-pid-file=no", "--disable-shm=yes",
             "--load=module-null-sink sink_name=bench",
             f"--load=module-native-protocol-unix socket={self.socket} "
             "auth-anonymous=1"],
            env=env, start_new_session=True, stdin=subprocess.DEVNULL,
            stdout=self._log, stderr=subprocess.STDOUT,
            preexec_fn=niced(nice))
        try:
            wait_for(lambda: self._proc.poll() is not None or
                     self.sink_inputs() is not None, start_timeout,
                     "PulseAudio to take connections")
            if self._proc.poll() is not None:
                raise RuntimeError(f"PulseAudio exited ({log_path})")
        except BaseException:
            self.stop()
            raise

    @property
    def env(self):
        """What a program's environment needs to play here."""
        return {"PULSE_SERVER": f"unix:{self.socket}"}

    def _stream_property(self, name):
        """`name` of each playing stream, as listed; None while the server
        does not answer."""
        try:
            out = subprocess.run(
                ["pactl", "list", "sink-inputs"], env=dict(os.environ,
                                                           **self.env),
                capture_output=True, text=True, timeout=10)
        except (OSError, subprocess.TimeoutExpired):
            return None
        if out.returncode != 0:
            return None
        return [line.split("=", 1)[1].strip().strip('"')
                for line in map(str.strip, out.stdout.splitlines())
                if line.startswith(f"{name} = ")]

    def sink_inputs(self):
        """The playing streams as {application.process.id: count}; None
        while the server does not answer."""
        pids = self._stream_property("application.process.id")
        if pids is None:
            return None
        streams = {}
        for pid in map(int, pids):
            streams[pid] = streams.get(pid, 0) + 1
        return streams

    def application_names(self):
        """The name each playing stream gives its application, as a sound
        mixer shows it; None while the server does not answer."""
        return self._stream_property("application.name")

    def stop(self):
        if self._proc.poll() is None:
            self._proc.terminate()
            try:
                self._proc.wait(5)
            except subprocess.TimeoutExpired:
                self._proc.kill()
                self._proc.wait(5)
        self._log.close()
