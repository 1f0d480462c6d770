"""The real FTP servers the window talks to, each on a free loopback port
over a temporary root: pyftpdlib (a user with every right, anonymous
writing only in upload/) and vsftpd (anonymous, writing in upload/)."""
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _wait_for_port(port, process, log):
    end = time.monotonic() + 10
    while time.monotonic() < end:
        if process.poll() is not None:
            raise RuntimeError("the FTP server ended: " + open(log).read())
        with socket.socket() as s:
            if s.connect_ex(("127.0.0.1", port)) == 0:
                return
        time.sleep(0.05)
    raise RuntimeError("the FTP server did not listen")


class Server:
    kind = ""
    user = "anonymous"
    password = ""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix=f"tarnwick-{self.kind}-")
        self.root = os.path.join(self.dir, "root")
        os.makedirs(os.path.join(self.root, "upload"))
        self.process = None
        self.port = 0

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def stop(self):
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


class Pyftpdlib(Server):
    kind = "pyftpdlib"
    user = "tester"
    password = "tester-pw"

    def start(self, rate=0):
        port_file = os.path.join(self.dir, "port")
        log = os.path.join(self.dir, "server.log")
        argv = ["/usr/bin/python3", os.path.join(FIXTURES, "pyftpd_server.py"), self.root, port_file, self.user,
                self.password]
        if rate:
            argv.append(f"rate={rate}")
        with open(log, "w") as out:
            self.process = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        end = time.monotonic() + 10
        while not os.path.exists(port_file):
            if self.process.poll() is not None or time.monotonic() > end:
                raise RuntimeError("pyftpdlib did not start: " + open(log).read())
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.read())
        return self


class Vsftpd(Server):
    kind = "vsftpd"
    user = "anonymous"
    password = "tester@localhost"

    def start(self, idle_seconds=300, rate=0):
        if not os.path.exists("/usr/sbin/vsftpd"):
            raise RuntimeError("the real-window tests need vsftpd")
        if os.geteuid() != 0:
            raise PermissionError("vsftpd's anonymous root needs root")
        # vsftpd will not serve an anonymous root that its anonymous user
        # may write to; upload/ is where it may.
        os.chmod(self.dir, 0o755)
        os.chmod(self.root, 0o755)
        ftp = __import__("pwd").getpwnam("ftp")
        os.chown(self.path("upload"), ftp.pw_uid, ftp.pw_gid)
        empty = os.path.join(self.dir, "empty")
        os.mkdir(empty, 0o755)
        self.port = _free_port()
        conf = os.path.join(self.dir, "vsftpd.conf")
        with open(conf, "w") as f:
            f.write(f"""listen=YES
listen_ipv6=NO
listen_address=127.0.0.1
listen_port={self.port}
background=NO
anonymous_enable=YES
anon_root={self.root}
no_anon_password=NO
anon_upload_enable=YES
anon_mkdir_write_enable=YES
anon_other_write_enable=YES
anon_umask=022
write_enable=YES
local_enable=NO
secure_chroot_dir={empty}
pasv_enable=YES
pasv_address=127.0.0.1
port_enable=YES
connect_from_port_20=NO
dirmessage_enable=NO
xferlog_enable=NO
syslog_enable=NO
idle_session_timeout={idle_seconds}
anon_max_rate={rate}
seccomp_sandbox=NO
isolate=NO
isolate_network=NO
""")
        log = os.path.join(self.dir, "server.log")
        with open(log, "w") as out:
            self.process = subprocess.Popen(["/usr/sbin/vsftpd", conf], stdout=out, stderr=subprocess.STDOUT,
                                            start_new_session=True)
        _wait_for_port(self.port, self.process, log)
        return self
