# SPDX-License-Identifier: GPL-2.0-or-later
# A door of the test's own: an sshd on 127.0.0.1 (its own host key, config and free port,
# `sshd -D -f`), configured by the shipped recipe (data/examples/sshd-door.conf) for door users
# made for this run, and the program copied where those users can run it. For the door tests
# and the door benchmark; needs root, as it makes users.
#   source door_sshd.sh KVXAPP_BINARY
#   door_user NAME [KVXAPP OPTIONS...]  a door user whose login runs
#                                       kvxapp --spool $work/spool-NAME OPTIONS...
#   door_start                          the sshd, listening on $port when it returns
#   door_ssh_line NAME [SSH OPTIONS...] the command line of ssh to the door as NAME with the
#                                       client's key (a remote command may follow it)
# Sets: work (a scratch folder the users can reach), port. Call door_cleanup at exit:
# it stops the sshd and every session of the door users, and removes the users.
[ "$(id -u)" -eq 0 ] || { echo "not root: making the door's users needs root; skipped"; exit 77; }
for tool in /usr/sbin/sshd ssh ssh-keygen useradd userdel python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
door_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d /tmp/kvx-door-XXXXXX)
# The clone may sit in a folder only root may enter: the users run a copy.
chmod 0755 "$work"
install -d -m 0755 "$work/bin"
install -m 0755 "$1" "$work/bin/kvxapp"
door_users=()
sshd_pid=""
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key" -C "kvx door host"
ssh-keygen -q -t ed25519 -N '' -f "$work/client_key" -C "kvx door client"
# A user name of at most 32 characters, unique to the run.
door_tag="kvx$$"

door_user() {
    local short=$1 name="$door_tag$1"; shift
    useradd --system --create-home --home-dir "$work/home-$name" --shell /bin/sh "$name" ||
        return 1
    usermod -p '*' "$name"
    door_users+=("$name")
    install -d -o "$name" -m 0750 "$work/spool-$short"
    install -d -o "$name" -m 0700 "$work/home-$name/.ssh"
    install -o "$name" -m 0600 "$work/client_key.pub" "$work/home-$name/.ssh/authorized_keys"
    # The shipped recipe, for this user and spool; the options a test adds go after --spool.
    sed -e "s|^Match User apply|Match User $name|" \
        -e "s|ForceCommand /usr/bin/kvxapp --spool /var/spool/kvxapp|ForceCommand $work/bin/kvxapp --spool $work/spool-$short $*|" \
        "$door_source/data/examples/sshd-door.conf" >>"$work/door_users.conf"
}

door_free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

door_start() {
    install -d -m 0755 /run/sshd  # sshd's privilege separation folder
    local attempt
    for attempt in 1 2 3 4 5; do
        port=$(door_free_port)
        {
            echo "Port $port"
            echo "ListenAddress 127.0.0.1"
            echo "HostKey $work/host_key"
            echo "PidFile none"
            echo "UsePAM no"
            echo "LogLevel VERBOSE"
            echo "MaxStartups 100:30:200"
            echo "MaxSessions 100"
            echo "AuthenticationMethods publickey"
            # A sanitizer build's options reach the sessions' program too.
            local name
            for name in ASAN_OPTIONS UBSAN_OPTIONS; do
                [ -n "${!name:-}" ] && echo "SetEnv $name=${!name}"
            done
            cat "$work/door_users.conf"
        } >"$work/sshd_config"
        chmod 0600 "$work/sshd_config"
        : >"$work/sshd.log"
        /usr/sbin/sshd -D -f "$work/sshd_config" -E "$work/sshd.log" &
        sshd_pid=$!
        local _
        for _ in $(seq 200); do
            grep -q "Server listening on 127.0.0.1 port $port" "$work/sshd.log" && return 0
            kill -0 "$sshd_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill "$sshd_pid" 2>/dev/null
        wait "$sshd_pid" 2>/dev/null
        sshd_pid=""
    done
    echo "sshd did not start:"; cat "$work/sshd.log"
    return 1
}

door_ssh_line() {
    local name="$door_tag$1"; shift
    echo "ssh -F /dev/null -p $port -i $work/client_key -o IdentitiesOnly=yes -o BatchMode=yes" \
         "-o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR" \
         "$* $name@127.0.0.1"
}

# The processes of the door users still running (their sessions' sshd, shell and kvxapp), or
# only those of the command $1; read from /proc, as a minimal system may lack pgrep. A user ID
# is the door user's only in this root: another root on the machine (a CI run's chroot, its
# own users made by the same test) hands out the same numbers, and its sessions are not ours
# to count or kill.
door_processes() {
    local uids=" " name dir key value command
    for name in "${door_users[@]}"; do uids+="$(id -u "$name") "; done
    for dir in /proc/[0-9]*; do
        value=""
        { while read -r key value _; do [ "$key" = Uid: ] && break; done <"$dir/status"; } 2>/dev/null
        [[ -n $value && $uids == *" $value "* ]] || continue
        [ "$dir/root" -ef / ] || continue
        if [ -n "${1:-}" ]; then
            { read -r command <"$dir/comm"; } 2>/dev/null || continue
            [ "$command" = "$1" ] || continue
        fi
        echo -n "${dir#/proc/} "
    done
}

door_cleanup() {
    [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null && wait "$sshd_pid" 2>/dev/null
    local name pid
    for pid in $(door_processes); do kill -KILL "$pid" 2>/dev/null; done
    for name in "${door_users[@]}"; do userdel "$name" 2>/dev/null; done
    rm -rf "$work"
}
