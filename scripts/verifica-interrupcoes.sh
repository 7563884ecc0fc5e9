#!/usr/bin/env bash
# Kills `kovan-cli ler` (kill -9) at random moments of a batch and checks what
# is left in the database: no content row without its PC, no PC without its
# institution, every ULTIMAPRESTACAO a PC of its institution; then reads the
# whole batch again and checks that the PCs are those of a clean run (the same
# signatures, the same number of rows in every table). Slow: not part of the
# tests or CI.
#
# Usage: scripts/verifica-interrupcoes.sh [RUNS (default 10)]
# Needs a built kovan-cli (scripts/build.sh kovan-cli) and isql-fb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
cli=${KOVAN_BUILD_DIR:-$root/build}/src/cli/kovan-cli
[ -x "$cli" ] || { echo "kovan-cli não encontrado: $cli (rode scripts/build.sh kovan-cli)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" gerar-amostras --destino "$work/amostras" --instituicoes 6 --anos 2019,2020,2021,2022,2023 \
  --retificadora --senha >/dev/null
mapfile -t pacotes < <(ls "$work"/amostras/*.dpc)

sql() {  # sql HOME STATEMENT: one value per line
  printf 'SET HEADING OFF;\n%s\n' "$2" | isql-fb -q -user SYSDBA "$1/dados/Kovan.gdb" | sed '/^$/d; s/^ *//; s/ *$//'
}

# The content tables: every table with an IDPRESTACAO column but PRESTACOES
# itself and OPCOES (where that column is a flag of the saved query).
tabelas() {
  sql "$1" "SELECT TRIM(f.RDB\$RELATION_NAME) FROM RDB\$RELATION_FIELDS f JOIN RDB\$RELATIONS r ON r.RDB\$RELATION_NAME = f.RDB\$RELATION_NAME
            WHERE f.RDB\$FIELD_NAME = 'IDPRESTACAO' AND r.RDB\$SYSTEM_FLAG = 0 AND r.RDB\$VIEW_BLR IS NULL
            AND f.RDB\$RELATION_NAME NOT IN ('PRESTACOES', 'OPCOES') ORDER BY 1;"
}

# What the database holds: each PC's signature with its row count per table.
retrato() {
  local home=$1 t
  sql "$home" "SELECT ASSINATURA || ' ' || ORDEM || ' ' || SITUACAO || ' ' || COALESCE(ASSINATURAREFERENCIA, '') FROM PRESTACOES ORDER BY ASSINATURA;"
  for t in $(tabelas "$home"); do
    sql "$home" "SELECT '$t ' || p.ASSINATURA || ' ' || COUNT(*) FROM $t c JOIN PRESTACOES p ON p.IDPRESTACAO = c.IDPRESTACAO
                 GROUP BY p.ASSINATURA ORDER BY p.ASSINATURA;"
  done
}

orfaos() {
  local home=$1 t n total=0
  for t in $(tabelas "$home"); do
    n=$(sql "$home" "SELECT COUNT(*) FROM $t c WHERE NOT EXISTS (SELECT 1 FROM PRESTACOES p WHERE p.IDPRESTACAO = c.IDPRESTACAO);")
    [ "$n" = 0 ] || { echo "  $t: $n linha(s) sem prestação"; total=$((total + n)); }
  done
  n=$(sql "$home" "SELECT COUNT(*) FROM PRESTACOES p WHERE NOT EXISTS (SELECT 1 FROM INSTITUICOES i WHERE i.IDINSTITUICAO = p.IDINSTITUICAO);")
  [ "$n" = 0 ] || { echo "  PRESTACOES: $n sem instituição"; total=$((total + n)); }
  n=$(sql "$home" "SELECT COUNT(*) FROM INSTITUICOES i WHERE COALESCE(i.ULTIMAPRESTACAO, 0) <> 0 AND NOT EXISTS
                   (SELECT 1 FROM PRESTACOES p WHERE p.IDPRESTACAO = i.ULTIMAPRESTACAO AND p.IDINSTITUICAO = i.IDINSTITUICAO);")
  [ "$n" = 0 ] || { echo "  INSTITUICOES: $n com ULTIMAPRESTACAO inválida"; total=$((total + n)); }
  return $((total > 0))
}

"$cli" init --home "$work/limpa" >/dev/null
"$cli" ler --home "$work/limpa" "${pacotes[@]}" >/dev/null
retrato "$work/limpa" > "$work/limpa.txt"
echo "${#pacotes[@]} pacotes; execução limpa: $(sql "$work/limpa" 'SELECT COUNT(*) FROM PRESTACOES;') prestações"

falhas=0
for ((i = 1; i <= runs; i++)); do
  home=$work/casa$i
  "$cli" init --home "$home" >/dev/null
  "$cli" ler --home "$home" "${pacotes[@]}" >/dev/null 2>&1 &
  pid=$!
  espera=$(awk -v s=$RANDOM 'BEGIN { srand(s); printf "%.2f", 0.3 + rand() * 6 }')
  sleep "$espera"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  lidas=$(sql "$home" 'SELECT COUNT(*) FROM PRESTACOES;')
  estado=ok
  orfaos "$home" || estado=FALHA
  "$cli" ler --home "$home" "${pacotes[@]}" >/dev/null 2>&1 || true
  retrato "$home" > "$work/casa$i.txt"
  if ! diff -q "$work/limpa.txt" "$work/casa$i.txt" >/dev/null; then
    estado=FALHA
    diff "$work/limpa.txt" "$work/casa$i.txt" | head -5
  fi
  echo "execução $i: interrompida após ${espera}s com $lidas prestação(ões); $estado"
  [ "$estado" = ok ] || falhas=$((falhas + 1))
  rm -rf "$home"
done
echo "$falhas de $runs execuções com problema"
[ "$falhas" = 0 ]
