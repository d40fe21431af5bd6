#!/usr/bin/env bash
# Makes the unprivileged account the end-to-end tests run the client as, so
# that Chromium's sandbox runs (it cannot as root). A system account with no
# home, no login shell and no password. Safe to run again.
set -euo pipefail
user=${REELHAVEN_E2E_USER:-reelhaven-e2e}
if getent passwd "$user" >/dev/null; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "ensure-test-user: not root; the tests run the client as $(id -un)" >&2
  exit 0
fi
useradd --system --user-group --no-create-home --home-dir /nonexistent \
  --shell /usr/sbin/nologin "$user"
