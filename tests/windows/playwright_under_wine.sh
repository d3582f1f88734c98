#!/usr/bin/env bash
# Playwright's start, record, documents and team-sharing specs against the Windows program in
# browser mode under Wine (tests/e2e/hote-navigateur.sh starts it when VONTAR_HOTE_WINDOWS is
# set), in a private network namespace with its own wineserver.
#   tests/windows/playwright_under_wine.sh [more Playwright arguments]
set -euo pipefail
source "$(dirname "$0")/wine_env.sh"
vontar_wine_namespace "$@"
vontar_wine_start
cd "$racine"
VONTAR_HOTE_WINDOWS=1 npx playwright test tests/e2e/demarrage.spec.ts tests/e2e/workspace.spec.ts \
  tests/e2e/documents.spec.ts tests/e2e/partage-invitation.spec.ts "$@"
