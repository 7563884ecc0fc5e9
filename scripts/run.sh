#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and starts Kovan Promotor on
# the embedded local database in its home folder (default: ~/KovanPromotor).
# Without a graphical display it says so and shows the same work through kovan-cli.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${KOVAN_BUILD_DIR:-$root/build}
home=${KOVAN_HOME:-$HOME/KovanPromotor}
mkdir -p "$home"
cli="$build/src/cli/kovan-cli"

if "$cli" --help 2>/dev/null | grep -q '^  init '; then
  if [ ! -f "$home/dados/Kovan.gdb" ]; then
    echo "Criando o banco de dados local em $home/dados/Kovan.gdb ..."
    # The sample packages of examples/ come from institutions of Minas Gerais.
    "$cli" init --home "$home" --estado MG
    if "$cli" --help 2>/dev/null | grep -q '^  ler ' && ls "$root"/examples/*.dpc >/dev/null 2>&1; then
      echo "Lendo as prestações de exemplo ..."
      "$cli" ler --home "$home" "$root"/examples/*.dpc || true
      # A sample correction index for the endowment section.
      for copia in "$root"/examples/base/*.dpc; do
        [ -f "$copia" ] && "$cli" base restaurar --home "$home" "$copia" --grupos indices || true
      done
    fi
  fi
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cd "$home"
  exec "$build/src/gui/kovan" "$@"
fi

echo "Nenhuma tela gráfica disponível (DISPLAY não definido): o Kovan Promotor não pode abrir a janela."
echo "Mostrando o mesmo trabalho pelo kovan-cli, na pasta $home:"
echo
"$cli" versao
if "$cli" --help 2>/dev/null | grep -q '^  instituicoes '; then
  "$cli" instituicoes --home "$home" || true
fi
echo
echo "Para ver a janela, rode este comando numa sessão gráfica (ou com xvfb-run)."
