#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the release preset, creates the demo server file (once)
# and runs the main job. The demo keeps its site settings (generated passwords) in its own
# owner-only file under build/demo unless ENTREGA_CONFIG says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target entrega-admin

demo_dir="${ENTREGA_DEMO_DIR:-$PWD/build/demo}"
mkdir -p "$demo_dir"
export ENTREGA_CONFIG="${ENTREGA_CONFIG:-$demo_dir/entrega.conf}"
admin=build/default/apps/admin/entrega-admin
db="$demo_dir/demo.db"

if [ ! -f "$db" ]; then
  "$admin" init "$db" --demo
fi

# A requisition for an employee with its approved items and the stock of each.
"$admin" sql "$db" --bind ANO=2026 --bind NUMERO=1 -c \
  "SELECT I.CODIGO_MATERIAL, M.NOME, I.QUANTIDADE_APROVADA, I.CODIGO_ALMOXARIFADO,
          ORVEX_MAT.ESTOQUE_ATUAL_ALMOXARIFADO(I.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO, SYSDATE) ESTOQUE
     FROM ORVEX_MAT.ITEM_REQUISICAO I, ORVEX_MAT.MATERIAL M
    WHERE I.CODIGO_MATERIAL = M.CODIGO_MATERIAL
      AND I.ANO_REQUISICAO = :ANO AND I.NUMERO_REQUISICAO = :NUMERO
    ORDER BY I.CODIGO_MATERIAL"
