#pragma once
// The operator dialog of the interactive card clients (the dedicated card library and SiTef): the
// library's messages, a menu to choose from, a typed value, and the wait for the PIN pad with its
// cancel button. The clients speak only to this interface; the screen (TfrmInterfaceTef, and its
// kiosk twin) is installed by the shell, and tests install a scripted one.
//
// The dialog never ends a transaction itself: every operation returns to the client, which goes
// on with its library.
#include "core/Currency.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

struct OpcaoMenuTef
{
    int CODIGO = 0;
    QString DESCRICAO;
};

// What ExibirLancaInf asks for.
struct PedidoLancaInf
{
    QString Titulo;
    int TamMinimo = 0;
    int TamMaximo = 0;
    Currency ValorMinimo{};
    Currency ValorMaximo{};
    bool Obrigatorio = false;
    QString Mascara;      // "AA/AA": each A one character typed, the rest literal (not returned)
    bool UsaVirgula = false;
};

class InterfaceTef
{
public:
    virtual ~InterfaceTef() = default;
    // Shows the dialog (empty) in front.
    virtual void Exibir() = 0;
    virtual void Ocultar() = 0;
    // A message; with Botao and Apresentar both set, waits for the confirm button (or Enter).
    // Returns with keyboard and mouse blocked. An empty text with both flags false clears it.
    virtual void ExibirMensagem(const QString &Mensagem, bool Botao, bool Apresentar) = 0;
    // A choice among the options; true with the chosen index, false on cancel (index untouched).
    virtual bool ExibirMenu(const QString &Titulo, const QList<OpcaoMenuTef> &Opcoes, int &Escolhida) = 0;
    // One entry; true with the typed text in Retorno, false on cancel (Retorno unchanged).
    virtual bool ExibirLancaInf(const PedidoLancaInf &Pedido, QString &Retorno) = 0;
    // The PIN-pad wait panel with its cancel button, which runs Cancelar; returns at once.
    virtual void ExibirAguardaPinPad(const QString &Mensagem, std::function<void()> Cancelar) = 0;
};

namespace InterfaceTefServico {
// Makes the dialog of a client: the kiosk twin when AutoAtendimento.
using Fabrica = std::function<std::unique_ptr<InterfaceTef>(const QString &TipoTelaVenda, bool AutoAtendimento, int Idioma)>;
void instalar(Fabrica f);
// Null when nothing is installed.
std::unique_ptr<InterfaceTef> criar(const QString &TipoTelaVenda, bool AutoAtendimento, int Idioma);
} // namespace InterfaceTefServico

// The entry rules of the typed input, shared by the screen's keypad and keyboard.
namespace RegrasLancaInf {
// The longest entry: the maximum length when above 0; else the length of the maximum value written
// as a number (5 for 999.5) when it is above 0; else 16.
int TamanhoMaximo(const PedidoLancaInf &p);
// The text after a key of the keypad or the keyboard ('0'..'9', ','): unchanged when the key is
// refused (entry full, a second comma, a comma without decimals, a fourth decimal digit).
QString Tecla(const PedidoLancaInf &p, const QString &texto, QChar tecla);
// The value given to the entry before typing: empty for "", "0" and "0,00".
QString ValorInicial(const QString &valor);
// The typed text with the mask's literal characters left out ("1225" for "12/25").
QString SemMascara(const QString &mascara, const QString &texto);
} // namespace RegrasLancaInf
