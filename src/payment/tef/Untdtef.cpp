/*
 * Runs card payments through the DPOSDRV library, loaded at run time, and keeps the journal in
 * step with each one. A client loads the library and hands it the call-backs, which reach the
 * operator's dialog through the shared DadosDTef because they get no object of their own. A start
 * writes its journal row, calls the library and queues the approved transaction; ConfirmarDTef
 * then confirms the queue and FinalizarDTef has the library undo what is left.
 * AcertarPendentesDTef repeats that end for rows a fall left open. Cancelling, reprinting and PIN
 * pad questions go straight to the library, with no journal row.
 */
#include "payment/tef/Untdtef.h"

#include "core/BibliotecaPlataforma.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "payment/tef/BibliotecaTef.h"
#include "payment/tef/TransacoesTef.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <cstring>
#include <vector>

// The client whose dialog the call-backs use. The constructor points it at the newest client and
// the destructor hands it back; it is null while no client lives, and dialogo() then gives null
// too, so every user of it has to test.
TDadosDTef *DadosDTef = nullptr;

namespace {
// The clients alive, oldest first: a short-lived one (an administrative use, a look-up at the
// PIN pad) takes DadosDTef while it lives and hands it back to the one before it when it ends, so
// the sale's long-lived client is still found there afterwards (pending settlements, the PIN pad).
std::vector<TDadosDTef *> &clientesVivosDadosDTef()
{
    // Built on first use, so it exists whenever the first client is made. The pointers are not
    // owned: each client adds itself in its constructor and takes itself out in its destructor.
    static std::vector<TDadosDTef *> v;
    return v;
}
} // namespace
// The cancel flag of the running operation, 0 to go on and 1 to cancel. It is static because the
// call-backs have no object: the PIN pad prompt and the cancel question set it, and the library
// reads it through pCallBackOperacaoCancelada.
int TDadosDTef::iCancelou = 0;
int TDadosDTef::TEMPO_MENSAGEM = 750;

namespace {

// Kept outside the class so that perguntar, which is called from the call-backs, can pass it on.
// The constructor and both start methods write it, so the last one called decides for all clients.
bool bTefAutoAtendimento = false;
QString sTipoTelaVenda;

void logDTef(const QString &texto)
{
    // Without the module there is no log object to write to, so the text is dropped and the
    // payment goes on.
    if (ModuloExiste())
        MDLogs->GravarLogPDVTXT(QStringLiteral("TEF_DIRECAO"), texto);
}

void bloquearDTef(bool b) { BibliotecaTef::Bloquear(b); }

void esperarDTef(int ms) { BibliotecaTef::Esperar(ms); }

QString aspas(const QString &s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

using BibliotecaTef::Buffer;

// The library's text is read as Latin-1, and a null pointer becomes an empty string, so the
// call-backs only have to test for empty.
QString deC(const char *t) { return t ? QString::fromLatin1(t) : QString(); }

// Writes at most maximo bytes and then a terminating zero, so the destination needs room for
// maximo + 1: the 19 used for a card number takes 20 bytes. A null destination is left alone.
void copiarPara(char *destino, const QString &texto, int maximo)
{
    if (!destino)
        return;
    const QByteArray b = texto.toLatin1().left(maximo);
    std::memcpy(destino, b.constData(), size_t(b.size()));
    destino[b.size()] = 0;
}

InterfaceTef *dialogo() { return DadosDTef ? DadosDTef->Dialogo() : nullptr; }

void limparDTef()
{
    if (InterfaceTef *d = dialogo())
        d->ExibirMensagem(QString(), false, false);
}

// Shows a text without a button for TEMPO_MENSAGEM milliseconds and then clears it. The library's
// call-back does not return before that, so a longer time slows every passing message of the
// transaction.
void mostrarPassando(const QString &texto)
{
    if (InterfaceTef *d = dialogo()) {
        d->ExibirMensagem(texto, false, true);
        esperarDTef(TDadosDTef::TEMPO_MENSAGEM);
        limparDTef();
    }
}

void mostrarComBotao(const QString &texto)
{
    if (InterfaceTef *d = dialogo())
        d->ExibirMensagem(texto, true, true);
}

bool perguntar(const QString &texto)
{
    return Untfuncoes::Confirmar(texto, false, 1, bTefAutoAtendimento);
}

// Typed input; false on cancel.
bool lancar(const QString &titulo, int minimo, int maximo, Currency vmin, Currency vmax, bool obrigatorio, const QString &mascara,
            bool virgula, QString &valor)
{
    // Without a dialog the answer is the same as a cancel, which the entry call-backs turn into -1
    // for the library. The caller may put a starting text in valor before the call, as
    // pCallBackEntraValor does with 0,00.
    InterfaceTef *d = dialogo();
    if (!d)
        return false;
    PedidoLancaInf p;
    p.Titulo = titulo;
    p.TamMinimo = minimo;
    p.TamMaximo = maximo;
    p.ValorMinimo = vmin;
    p.ValorMaximo = vmax;
    p.Obrigatorio = obrigatorio;
    p.Mascara = mascara;
    p.UsaVirgula = virgula;
    return d->ExibirLancaInf(p, valor);
}

// A limit that is null or cannot be read becomes zero instead of stopping the entry.
Currency decimal(const char *t)
{
    bool ok = false;
    const Currency c = Currency::fromString(deC(t).trimmed(), &ok);
    return ok ? c : Currency();
}

// ---- the call-backs the library calls

void pCallBackDisplayTerminal(char *texto)
{
    // The block is set before the test for an empty text, so even an empty call from the library
    // puts it back on.
    bloquearDTef(true);
    const QString t = deC(texto);
    if (t.isEmpty())
        return;
    limparDTef();
    // Only the prompt to insert the card and those that speak of the password wait for the
    // customer, so they stay on the screen with a way to cancel. Any other text just passes by.
    if (t != QLatin1String("INSIRA OU PASSE O CARTAO") && !t.contains(QLatin1String("SENHA"))) {
        mostrarPassando(t);
        return;
    }
    // Cleared before the prompt appears, or a cancel left from an earlier operation would be
    // reported to the library for this card.
    TDadosDTef::iCancelou = 0;
    if (InterfaceTef *d = dialogo())
        d->ExibirAguardaPinPad(t.trimmed(), [] {
            // The click only raises the flag; the library learns of it when it next calls
            // pCallBackOperacaoCancelada. The function captures nothing and uses statics alone, so
            // it does not depend on this call-back still being on the stack.
            TDadosDTef::iCancelou = 1;
            bloquearDTef(false);
        });
}

void pCallBackDisplayErro(char *texto)
{
    const QString t = deC(texto);
    if (t.isEmpty())
        return;
    // The block is lifted so the operator can use the message's button, and set again afterwards
    // because the library's call is still running.
    bloquearDTef(false);
    limparDTef();
    mostrarComBotao(t);
    bloquearDTef(true);
}

void pCallBackMensagem(char *texto)
{
    bloquearDTef(true);
    const QString t = deC(texto);
    if (t.isEmpty())
        return;
    limparDTef();
    // This text is a question about the amount to be cancelled. A refusal is not returned, since
    // the call-back has no result: it goes into iCancelou, which is cleared first so that a yes
    // leaves it at 0.
    if (t.contains(QLatin1String("VALOR A CANC."))) {
        TDadosDTef::iCancelou = 0;
        if (!perguntar(t))
            TDadosDTef::iCancelou = 1;
        return;
    }
    mostrarPassando(t);
}

void pCallBackBeep() { QApplication::beep(); }

int pCallBackSolicitaConfirmacao(char *texto)
{
    int r = TDadosDTef::iCancelou;
    const QString t = deC(texto);
    if (t.isEmpty())
        return r;
    bloquearDTef(false);
    // To the question whether to cancel, a yes answers 0 and a no answers 1. Any other text is
    // only shown for a moment, and the answer is the cancel flag as it was when the library
    // called.
    if (t == QLatin1String("OPERACAO CANCELADA ? SIM/NAO")) {
        if (perguntar(QStringLiteral("OPERACAO CANCELADA ?")))
            return 0;
        r = 1;
    } else {
        limparDTef();
        mostrarComBotao(t);
        esperarDTef(TDadosDTef::TEMPO_MENSAGEM);
        limparDTef();
    }
    bloquearDTef(true);
    return r;
}

int pCallBackEntraCartao(char *titulo, char *cartao)
{
    limparDTef();
    QString v;
    if (!lancar(deC(titulo), 0, 19, {}, {}, true, {}, false, v))
        return -1;
    copiarPara(cartao, v, 19);
    return 0;
}

int pCallBackEntraDataValidade(char *titulo, char *validade)
{
    limparDTef();
    QString v;
    if (!lancar(deC(titulo), 0, 4, {}, {}, true, QStringLiteral("AA/AA"), false, v))
        return -1;
    // The mask AA/AA leaves a slash in the typed text, but the library gets digits alone: 12/27
    // goes back as 1227.
    QString d;
    for (QChar c : v)
        if (c.isDigit())
            d += c;
    copiarPara(validade, d, 4);
    return 0;
}

int pCallBackEntraData(char *titulo, char *data)
{
    limparDTef();
    QString v;
    if (!lancar(deC(titulo), 0, 6, {}, {}, false, QStringLiteral("AA/AA/AA"), false, v))
        return -1;
    QString d;
    for (QChar c : v)
        if (c.isDigit())
            d += c;
    // The second slash goes in first, so that position 2 is still right for the other one: 251224
    // becomes 2512/24 and then 25/12/24. With four digits or fewer the later slash is left out,
    // and with two or fewer both are.
    if (d.size() > 4)
        d.insert(4, QLatin1Char('/'));
    if (d.size() > 2)
        d.insert(2, QLatin1Char('/'));
    copiarPara(data, d, 8);
    return 0;
}

int pCallBackEntraCodigoSeguranca(char *titulo, char *codigo, int maximo)
{
    limparDTef();
    QString v = deC(codigo);
    if (!lancar(deC(titulo), 3, maximo, {}, {}, true, {}, false, v))
        return -1;
    // The entry asks for at least three characters, so the copy allows three even when the library
    // gives a smaller maximum. The buffer must hold that many and the terminating zero.
    copiarPara(codigo, v, std::max(maximo, 3));
    return 0;
}

int pCallBackSelecionaOpcao(char *titulo, char *opcoes, int *opcao)
{
    limparDTef();
    const QList<OpcaoMenuTef> l = Untdtef::OpcoesMenu(deC(opcoes));
    InterfaceTef *d = dialogo();
    int i = 0;
    // No dialog, a cancelled menu and an index outside the list all give -1. What goes back on
    // success is the option's own CODIGO, not its place in the menu: choosing the first line of a
    // list that starts with option 5 answers 5.
    if (!d || !d->ExibirMenu(deC(titulo), l, i) || i < 0 || i >= l.size())
        return -1;
    if (opcao)
        *opcao = l[i].CODIGO;
    return 0;
}

int pCallBackEntraValor(char *titulo, char *valor, char *minimo, char *maximo)
{
    limparDTef();
    QString v = QStringLiteral("0,00");
    if (!lancar(deC(titulo), 0, 0, decimal(minimo), decimal(maximo), true, {}, true, v))
        return -1;
    if (v.trimmed().isEmpty())
        v = QStringLiteral("0");
    bool ok = false;
    const Currency c = Currency::fromString(v.trimmed(), &ok);
    // The library wants the amount in cents without a separator. The raw value carries four
    // decimals, so after rounding to two it divides evenly by 100: 12.34 is 123400 raw and goes
    // back as 1234. A text that cannot be read goes back as 0.
    copiarPara(valor, QString::number((ok ? c : Currency()).roundTo(2, Currency::Rounding::HalfUp).raw() / 100), 12);
    return 0;
}

int pCallBackEntraNumero(char *titulo, char *numero, char *minimo, char *maximo, int minLen, int maxLen, int)
{
    QString v = deC(numero);
    if (v.isEmpty())
        v = QStringLiteral("0");
    if (!lancar(deC(titulo), minLen, maxLen, decimal(minimo), decimal(maximo), true, {}, false, v))
        return -1;
    if (v.trimmed().isEmpty())
        v = QStringLiteral("0");
    // At least one character is allowed, so that the 0 put in place of an empty entry still fits
    // when the library gives a maximum length of zero.
    copiarPara(numero, v, std::max(maxLen, 1));
    return 0;
}

int pCallBackOperacaoCancelada() { return TDadosDTef::iCancelou; }

int pCallBackSetaOperacaoCancelada(int v)
{
    TDadosDTef::iCancelou = v;
    return 0;
}

void pCallBackProcessaMensagens() { QCoreApplication::processEvents(); }

int pCallBackEntraString(char *titulo, char *texto, char *tamanho)
{
    limparDTef();
    QString v = deC(texto);
    // The maximum length comes as text. When it is missing or not a number it counts as 0, and the
    // copy below then still lets one character through.
    const int max = deC(tamanho).trimmed().toInt();
    if (!lancar(deC(titulo), 0, max, {}, {}, true, {}, false, v))
        return -1;
    copiarPara(texto, v, std::max(max, 1));
    return 0;
}

int pCallBackConsultaAVS(char *, char *, char *, char *, char *, char *, char *) { return 0; }

int pCallBackMensagemAdicional(char *texto)
{
    const QString t = deC(texto);
    if (!t.isEmpty()) {
        limparDTef();
        mostrarPassando(t);
    }
    return 0;
}

int pCallBackImagemAdicional(int) { return 0; }
int pCallBackEntraCodigoBarras(char *, char *) { return 0; }
int pCallBackEntraCodigoBarrasLido(char *, char *) { return 0; }

void pCallBackMensagemAlerta(char *texto)
{
    const QString t = deC(texto);
    if (t.isEmpty())
        return;
    limparDTef();
    // Only an alert with this phrase gets the button. The comparison needs the accents to survive
    // deC, so it matches only when the library sends its text in Latin-1.
    if (InterfaceTef *d = dialogo())
        d->ExibirMensagem(t, t.contains(QStringLiteral("A transação TEF mencionada abaixo")), true);
    esperarDTef(TDadosDTef::TEMPO_MENSAGEM);
    limparDTef();
}

void pCallBackPreviewComprovante(char *) {}
int pCallBackSelecionaPlanos(char *, char *, char *, char *, char *, char *, char *, char *, char *, char *, char *) { return 0; }
int pCallBackSelecionaPlanosEx(char *, char *) { return 0; }

// Each name stands at the same index as its function in kCallBacks, and RegistrarDTef pairs them
// by that index. A new call-back has to go into both tables at the same place.
const char *const kRegistros[] = {
    "RegPDVDisplayTerminal",     "RegPDVDisplayErro",          "RegPDVMensagem",          "RegPDVBeep",
    "RegPDVSolicitaConfirmacao", "RegPDVEntraCartao",          "RegPDVEntraDataValidade", "RegPDVEntraData",
    "RegPDVEntraCodigoSeguranca", "RegPDVSelecionaOpcao",      "RegPDVEntraValor",        "RegPDVEntraNumero",
    "RegPDVOperacaoCancelada",   "RegPDVSetaOperacaoCancelada", "RegPDVProcessaMensagens", "RegPDVEntraString",
    "RegPDVConsultaAVS",         "RegPDVMensagemAdicional",    "RegPDVImagemAdicional",   "RegPDVEntraCodigoBarras",
    "RegPDVEntraCodigoBarrasLido", "RegPDVMensagemAlerta",     "RegPDVPreviewComprovante", "RegPDVSelecionaPlanos",
    "RegPDVSelecionaPlanosEx"};

void *const kCallBacks[] = {
    reinterpret_cast<void *>(&pCallBackDisplayTerminal),     reinterpret_cast<void *>(&pCallBackDisplayErro),
    reinterpret_cast<void *>(&pCallBackMensagem),            reinterpret_cast<void *>(&pCallBackBeep),
    reinterpret_cast<void *>(&pCallBackSolicitaConfirmacao), reinterpret_cast<void *>(&pCallBackEntraCartao),
    reinterpret_cast<void *>(&pCallBackEntraDataValidade),   reinterpret_cast<void *>(&pCallBackEntraData),
    reinterpret_cast<void *>(&pCallBackEntraCodigoSeguranca), reinterpret_cast<void *>(&pCallBackSelecionaOpcao),
    reinterpret_cast<void *>(&pCallBackEntraValor),          reinterpret_cast<void *>(&pCallBackEntraNumero),
    reinterpret_cast<void *>(&pCallBackOperacaoCancelada),   reinterpret_cast<void *>(&pCallBackSetaOperacaoCancelada),
    reinterpret_cast<void *>(&pCallBackProcessaMensagens),   reinterpret_cast<void *>(&pCallBackEntraString),
    reinterpret_cast<void *>(&pCallBackConsultaAVS),         reinterpret_cast<void *>(&pCallBackMensagemAdicional),
    reinterpret_cast<void *>(&pCallBackImagemAdicional),     reinterpret_cast<void *>(&pCallBackEntraCodigoBarras),
    reinterpret_cast<void *>(&pCallBackEntraCodigoBarrasLido), reinterpret_cast<void *>(&pCallBackMensagemAlerta),
    reinterpret_cast<void *>(&pCallBackPreviewComprovante),  reinterpret_cast<void *>(&pCallBackSelecionaPlanos),
    reinterpret_cast<void *>(&pCallBackSelecionaPlanosEx)};

// This catches a missing entry, but not two entries in a different order. The casts to void * hide
// the signatures as well, so the compiler cannot tell when a function is paired with the wrong
// name.
static_assert(std::size(kRegistros) == std::size(kCallBacks));

} // namespace

// The library's entry points.
struct TDadosDTef::Funcoes
{
    using V = void (*)();
    using Reg = void (*)(void *);
    using T3 = int (*)(char *, char *, char *);
    using C1 = int (*)(char *);
    // All pointers start null and stay null when the library does not export the name, so an older
    // or smaller library still loads. A caller tests the pointer it needs; the four a sale cannot
    // do without are tested together in RegistrarDTef.
    V ConfiguraFluxoExternoDTEF5 = nullptr;
    Reg registros[std::size(kRegistros)] = {};
    V InicializaDPOS = nullptr, FinalizaDPOS = nullptr, FinalizaTransacao = nullptr;
    T3 IdentificacaoAutomacaoComercial = nullptr;
    void (*TransacaoResgatePremio)(char *, char *) = nullptr;
    T3 TransacaoCartaoCredito = nullptr, TransacaoCartaoDebito = nullptr, TransacaoCartaoVoucher = nullptr;
    C1 ConfirmaCartaoCredito = nullptr, ConfirmaCartaoDebito = nullptr, ConfirmaCartaoVoucher = nullptr;
    void (*ObtemLogUltimaTransacao)(char *) = nullptr;
    C1 TransacaoCancelamentoPagamento = nullptr;
    int (*TransacaoEspecial)(int, char *) = nullptr;
    int (*TransacaoReimpressaoCupom)() = nullptr;
    int (*TransacaoCartaoCreditoCompleta)(char *, char *, char *, char *, char *, char *, char *, char *, char *) = nullptr;
    int (*TransacaoCartaoDebitoCompleta)(char *, char *, char *, char *, char *, char *, char *, char *, char *, char *, char *) = nullptr;
    int (*TransacaoCartaoVoucherCompleta)(char *, char *, char *, char *) = nullptr;
    void (*ConfiguraCNPJEstabelecimento)(char *) = nullptr;
};

namespace Untdtef {

// Picks the folder from a search path: the entry that contains DPOS8, or the first entry when
// there is none. With ':' as separator, /usr/bin:/opt/DPOS8/bin:/lib is cut after the second entry
// and then before it, which leaves /opt/DPOS8/bin and the result /opt/DPOS8/bin/DPOSDRV. The file
// suffix is left to the loader.
QString CaminhoBiblioteca(const QString &Path)
{
    const QChar sep = QDir::listSeparator();
    int p = Path.indexOf(QLatin1String("DPOS8"));
    QString pasta;
    if (p < 0)
        pasta = Path.section(sep, 0, 0);
    else {
        const int fim = Path.indexOf(sep, p);
        const QString antes = fim < 0 ? Path : Path.left(fim);
        pasta = antes.mid(antes.lastIndexOf(sep) + 1);
    }
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + QStringLiteral("DPOSDRV");
}

// The name of a receipt file is the control number in six digits and the terminal in three: 1234
// at terminal 7 gives 001234.007. Longer numbers are not cut, and a number that cannot be read
// counts as 0 and gives 000000.
QString NomeComprovante(const QString &NSU, int PDV_CODIGO)
{
    return QString::number(NSU.trimmed().toLongLong()).rightJustified(6, QLatin1Char('0')) + QLatin1Char('.')
           + QString::number(PDV_CODIGO).rightJustified(3, QLatin1Char('0'));
}

// Turns the library's menu text into options. From #[1,"A VISTA"]#[2,"PARCELADO"] the first piece
// is [1,"A VISTA"]: the code lies between the bracket and the comma, and the description runs from
// the first quote to the last bracket, less the closing quote. A piece without a bracket, or with
// no comma after it, is skipped, and a description is cut to 35 characters.
QList<OpcaoMenuTef> OpcoesMenu(const QString &Texto)
{
    QList<OpcaoMenuTef> l;
    for (const QString &item : Texto.split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        const int abre = item.indexOf(QLatin1Char('[')), virgula = item.indexOf(QLatin1Char(','));
        if (abre < 0 || virgula < abre)
            continue;
        OpcaoMenuTef o;
        o.CODIGO = item.mid(abre + 1, virgula - abre - 1).trimmed().toInt();
        const int aspas = item.indexOf(QLatin1Char('"'));
        QString d = aspas < 0 ? QString() : item.mid(aspas + 1);
        d = d.left(d.lastIndexOf(QLatin1Char(']')) >= 0 ? d.lastIndexOf(QLatin1Char(']')) : d.size());
        d.chop(1); // the closing quote
        o.DESCRICAO = d.left(35);
        l.append(o);
    }
    return l;
}

} // namespace Untdtef

// The order matters here: the dialog is made first, then the client becomes the current one, and
// only then is the library loaded and given the call-backs, which find the dialog through
// DadosDTef. Without a dialog the library is not loaded at all. The call-backs are registered only
// when InterfaceMendro is true.
TDadosDTef::TDadosDTef(bool InterfaceMendro, bool AutoAtendimento, const QString &TipoTelaVenda, int idioma, bool)
    : f(std::make_unique<Funcoes>())
{
    bIniciou = false;
    iIDIOMA = idioma;
    // Static, so each new client sets the time for all of them: 5 seconds per passing message with
    // gb_SISTHMLGTEF on, and 750 ms otherwise.
    TEMPO_MENSAGEM = ModuloExiste() && MDConfigFiscal->gb_SISTHMLGTEF ? 5000 : 750;
    bTefAutoAtendimento = AutoAtendimento;
    bAutoAtendimento = AutoAtendimento;
    sTipoTelaVenda = TipoTelaVenda;
    m_dialogo = InterfaceTefServico::criar(TipoTelaVenda, AutoAtendimento, idioma);
    clientesVivosDadosDTef().push_back(this);
    DadosDTef = this;
    if (!m_dialogo) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A tela de operação do TEF não está disponível neste terminal."));
        return;
    }
    if (CarregarDll()) {
        if (InterfaceMendro)
            RegistrarDTef();
    } else {
        m_dialogo->ExibirMensagem(QStringLiteral("Não foi possível carregar o \"DPOSDRV.DLL\"."), true, true);
        bloquearDTef(false);
    }
}

TDadosDTef::~TDadosDTef()
{
    if (m_dialogo)
        m_dialogo->Ocultar();
    m_dialogo.reset();
    auto &vivos = clientesVivosDadosDTef();
    // The client leaves the list before the tests below, so that an empty list means no other
    // client lives and back() can never be this one.
    std::erase(vivos, this);
    // The card library is shared by every client of the process: unloading it while another client
    // lives (the sale's, after an administrative use) would leave that one calling into nothing.
    if (vivos.empty() && hwDll.isLoaded())
        hwDll.unload();
    // Only the current client hands DadosDTef on. When an older one ends first, the newer client
    // simply stays current.
    if (DadosDTef == this)
        DadosDTef = vivos.empty() ? nullptr : vivos.back();
}

bool TDadosDTef::CarregarDll()
{
    bCarregouDll = false;
    hwDll.setFileName(Untdtef::CaminhoBiblioteca(qEnvironmentVariable("PATH")));
    // The search path first; where it holds no library, the platform's usual places.
    if (!hwDll.load() && !CarregarBibliotecaPlataforma(hwDll, QStringLiteral("DPOSDRV")))
        return false;
    // A name the library does not export resolves to null and is no error here. False comes back
    // only when no library could be loaded, and bCarregouDll is set as the last step, once all
    // pointers are filled.
    auto r = [&](const char *n) { return hwDll.resolve(n); };
    f->ConfiguraFluxoExternoDTEF5 = reinterpret_cast<Funcoes::V>(r("ConfiguraFluxoExternoDTEF5"));
    for (size_t i = 0; i < std::size(kRegistros); ++i)
        f->registros[i] = reinterpret_cast<Funcoes::Reg>(r(kRegistros[i]));
    f->InicializaDPOS = reinterpret_cast<Funcoes::V>(r("InicializaDPOS"));
    f->FinalizaDPOS = reinterpret_cast<Funcoes::V>(r("FinalizaDPOS"));
    f->IdentificacaoAutomacaoComercial = reinterpret_cast<Funcoes::T3>(r("IdentificacaoAutomacaoComercial"));
    f->TransacaoResgatePremio = reinterpret_cast<void (*)(char *, char *)>(r("TransacaoResgatePremio"));
    f->FinalizaTransacao = reinterpret_cast<Funcoes::V>(r("FinalizaTransacao"));
    f->TransacaoCartaoCredito = reinterpret_cast<Funcoes::T3>(r("TransacaoCartaoCredito"));
    f->TransacaoCartaoDebito = reinterpret_cast<Funcoes::T3>(r("TransacaoCartaoDebito"));
    f->TransacaoCartaoVoucher = reinterpret_cast<Funcoes::T3>(r("TransacaoCartaoVoucher"));
    f->ConfirmaCartaoCredito = reinterpret_cast<Funcoes::C1>(r("ConfirmaCartaoCredito"));
    f->ConfirmaCartaoDebito = reinterpret_cast<Funcoes::C1>(r("ConfirmaCartaoDebito"));
    f->ConfirmaCartaoVoucher = reinterpret_cast<Funcoes::C1>(r("ConfirmaCartaoVoucher"));
    f->ObtemLogUltimaTransacao = reinterpret_cast<void (*)(char *)>(r("ObtemLogUltimaTransacao"));
    f->TransacaoCancelamentoPagamento = reinterpret_cast<Funcoes::C1>(r("TransacaoCancelamentoPagamento"));
    f->TransacaoEspecial = reinterpret_cast<int (*)(int, char *)>(r("TransacaoEspecial"));
    f->TransacaoReimpressaoCupom = reinterpret_cast<int (*)()>(r("TransacaoReimpressaoCupom"));
    f->TransacaoCartaoCreditoCompleta = reinterpret_cast<decltype(f->TransacaoCartaoCreditoCompleta)>(r("TransacaoCartaoCreditoCompleta"));
    f->TransacaoCartaoDebitoCompleta = reinterpret_cast<decltype(f->TransacaoCartaoDebitoCompleta)>(r("TransacaoCartaoDebitoCompleta"));
    f->TransacaoCartaoVoucherCompleta = reinterpret_cast<decltype(f->TransacaoCartaoVoucherCompleta)>(r("TransacaoCartaoVoucherCompleta"));
    f->ConfiguraCNPJEstabelecimento = reinterpret_cast<void (*)(char *)>(r("ConfiguraCNPJEstabelecimento"));
    bCarregouDll = true;
    return true;
}

void TDadosDTef::RegistrarDTef()
{
    if (!bCarregouDll)
        return;
    // A library without the transaction and confirmation entry points cannot serve a sale.
    if (!f->TransacaoCartaoCredito || !f->ConfirmaCartaoCredito || !f->FinalizaTransacao || !f->ObtemLogUltimaTransacao) {
        // Clearing the flag makes the whole client behave as if there were no library, so the
        // later calls refuse at their first test instead of using a null pointer.
        bCarregouDll = false;
        m_dialogo->ExibirMensagem(QStringLiteral("Falha ao registrar as funções do TEF. A DLL pode estar corrompida."), true, true);
        bloquearDTef(false);
        return;
    }
    if (f->ConfiguraFluxoExternoDTEF5)
        f->ConfiguraFluxoExternoDTEF5();
    // A call-back the library has no register function for is left out, and the others are still
    // registered.
    for (size_t i = 0; i < std::size(kRegistros); ++i)
        if (f->registros[i])
            f->registros[i](kCallBacks[i]);
}

void TDadosDTef::mostrarErro(const QString &texto)
{
    // Unlike pCallBackDisplayErro, the block is not set again afterwards, because the operation
    // has already ended when this is called.
    bloquearDTef(false);
    if (m_dialogo)
        m_dialogo->ExibirMensagem(texto, true, true);
}

// The common path of both starts; chamar holds the one library call that differs. A true result
// means approved and queued, not settled: the money is only kept after ConfirmarDTef, and
// FinalizarDTef undoes it otherwise. On false nothing has been queued. The sale's number,
// iVEN_CONTROLE, must be set beforehand, because the journal row takes it from there.
bool TDadosDTef::iniciar(const QString &nome, Untmd::TTransacao tipo, const QString &Valor, const QString &cupom, int FIN_CODIGO,
                         const std::function<int(char *, char *, char *)> &chamar, RetornoDTef &r)
{
    if (!bCarregouDll) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível iniciar a Transação TEF porque o DTef não está instalado nesse PDV."),
                             false, true, true, bTefAutoAtendimento);
        logDTef(nome + QStringLiteral(", Não carregou a DLL, Result = False"));
        return false;
    }
    iFIN_CODIGO = FIN_CODIGO;
    r = RetornoDTef();
    sValor = Valor;
    // The library takes the amount as bare digits in cents, so 123,45 goes as 12345. Valor
    // therefore has to carry both decimals: a plain 123 would be read as 1,23.
    QString digitos;
    for (QChar c : Valor)
        if (c.isDigit())
            digitos += c;
    Buffer bValor(100, digitos.left(12));
    Buffer bCupom(100, cupom.trimmed().isEmpty() ? QStringLiteral("000000") : cupom.left(6));
    Buffer bControle(100);
    bool ok = false;
    const Currency valor = Currency::fromString(Valor, &ok);
    int id = 0;
    // The intent goes first: a fall from here on is settled at the next start.
    if (!TransacoesTef::Registrar(TransacoesTef::Cliente::Dedicado, iVEN_CONTROLE, FIN_CODIGO, int(tipo), ok ? valor : Currency(),
                                  bCupom.texto(), QString(), QString(), id)) {
        logDTef(nome + QStringLiteral(", não registrou a transação, Result = False"));
        return false;
    }
    bIniciou = true;
    Untfuncoes::Mensagem(QString(), QString(), false, false, false); // closes an open wait box
    bloquearDTef(true);
    m_dialogo->Exibir();
    PontoQueda::Marcar("dtef.inicio");
    const int res = chamar(bValor.p(), bCupom.p(), bControle.p());
    PontoQueda::Marcar("dtef.resposta");
    if (res != 0) {
        bIniciou = false;
        // A failure to write this is only logged, since the row then stays as started and
        // AcertarPendentesDTef undoes such rows. A missing entry point, answered with -1 by
        // chamar, ends here too.
        if (!TransacoesTef::Mudar(id, TransacoesTef::kDesfeita))
            logDTef(nome + QStringLiteral(", recusa não registrada"));
        logDTef(nome + QStringLiteral(" Result = False ( Retorno = ") + QString::number(res) + QLatin1Char(')'));
        return false;
    }
    r.NSU = bControle.texto().trimmed();
    // Read back from the buffer the library was given, so the sale keeps the coupon number as it
    // stood after the call.
    sCOO = bCupom.texto();
    ObtemLogUltimaTransacaoCompleto(r);
    if (!TransacoesTef::Mudar(id, TransacoesTef::kAprovada, r.NSU)) {
        // Not recorded as approved: undone now rather than left for a sale that may not know it.
        f->FinalizaTransacao();
        (void)TransacoesTef::Mudar(id, TransacoesTef::kDesfeita);
        bIniciou = false;
        mostrarErro(QStringLiteral("A transação TEF não pôde ser registrada e foi desfeita."));
        return false;
    }
    PontoQueda::Marcar("dtef.aprovada");
    Untmd::TDados d;
    d.fNSU = r.NSU.toLatin1();
    // the value the sale keeps: less the network's discount, plus the cash withdrawn
    bool okD = false, okS = false;
    // Both come as digits in cents, and times 100 they become raw values with four decimals. For
    // 100.00 with a discount of 000000000500 and a withdrawal of 000000002000 the sale keeps
    // 100.00 - 5.00 + 20.00 = 115.00. If any of the three texts is not a number, the amount stays
    // as it was asked.
    const qint64 desconto = r.Desconto.trimmed().toLongLong(&okD), saque = r.Saque.trimmed().toLongLong(&okS);
    if (ok && okD && okS)
        sValor = (valor - Currency::fromRaw(desconto * 100) + Currency::fromRaw(saque * 100)).toString(2);
    logDTef(nome + QStringLiteral("  Result = True  ( Valor = ") + aspas(sValor) + QStringLiteral(", Data = ") + aspas(r.Data)
        + QStringLiteral(", NSU = ") + aspas(r.NSU) + QStringLiteral(", Autorizacao = ") + aspas(r.Autorizacao) + QStringLiteral(", Saque = ")
        + aspas(r.Saque) + QStringLiteral(", Bandeira = ") + aspas(r.Bandeira) + QStringLiteral(", Desconto = ") + aspas(r.Desconto)
        + QStringLiteral(", Administradora = ") + aspas(r.Administradora) + QStringLiteral(" )"));
    d.fValor = sValor;
    d.fCOO = sCOO;
    d.fFIN_CODIGO = iFIN_CODIGO;
    d.fTipoTransacao = tipo;
    aDadosTef.push_back(d);
    // Pushed together with aDadosTef: ConfirmarDTef matches the two lists by index, so whoever
    // adds to or clears one must do the same to the other.
    aIdJournal.push_back(id);
    return true;
}

bool TDadosDTef::IniciarDTefSimples(Untmd::TTransacao TipoTransacao, const QString &Valor, const QString &NumCupom, bool AutoAtendimento,
                                    int FIN_CODIGO, RetornoDTef &r)
{
    logDTef(QStringLiteral("IniciarDTefSimples ( TipoTransacao = ") + QString::number(int(TipoTransacao)) + QStringLiteral(", FIN_CODIGO = ")
        + QString::number(FIN_CODIGO) + QStringLiteral(", Valor = ") + aspas(Valor) + QStringLiteral(", NumCupom = ") + aspas(NumCupom)
        + QStringLiteral(" )"));
    bTefAutoAtendimento = AutoAtendimento;
    QString cupom = NumCupom;
    // On a self-service terminal with iECF at 1 the coupon sent is the one before the given
    // number: 000124 goes as 123, without its leading zeros.
    if (AutoAtendimento && ModuloExiste() && MDIdentity->iECF == 1 && !NumCupom.trimmed().isEmpty())
        cupom = QString::number(NumCupom.trimmed().toLongLong() - 1);
    // Every type other than debit and voucher goes to the credit function.
    Funcoes::T3 fn = TipoTransacao == Untmd::trCartaoDebito    ? f->TransacaoCartaoDebito
                     : TipoTransacao == Untmd::trCartaoVoucher ? f->TransacaoCartaoVoucher
                                                              : f->TransacaoCartaoCredito;
    return iniciar(QStringLiteral("IniciarDTefSimples"), TipoTransacao, Valor, cupom, FIN_CODIGO,
                   [fn](char *v, char *c, char *n) { return fn ? fn(v, c, n) : -1; }, r);
}

bool TDadosDTef::IniciarDTefCompleto(Untmd::TTransacao TipoTransacao, const QString &Valor, const QString &NumCupom,
                                     TTipoOperacaoCred TipoOperacaoC, TTipoOperacaoDeb TipoOperacaoD, int NumParcelas,
                                     Currency ValorParcela, Currency ValorEntrada, Currency ValorTxServico, QChar PermiteAlterar,
                                     int SeqParcela, const QDate &DataDebito, bool AutoAtendimento, int FIN_CODIGO, RetornoDTef &r)
{
    logDTef(QStringLiteral("IniciarDTefCompleto ( TipoTransacao = ") + QString::number(int(TipoTransacao)) + QStringLiteral(", TipoOperacaoC = ")
        + QString::number(int(TipoOperacaoC)) + QStringLiteral(", TipoOperacaoD = ") + QString::number(int(TipoOperacaoD))
        + QStringLiteral(", PermiteAlterar = ") + PermiteAlterar + QStringLiteral(", FIN_CODIGO = ") + QString::number(FIN_CODIGO)
        + QStringLiteral(", Valor = ") + aspas(Valor) + QStringLiteral(", NumCupom = ") + aspas(NumCupom) + QStringLiteral(" )"));
    bTefAutoAtendimento = AutoAtendimento;
    // The numbers of the operation enums index these tables, so the order here must follow the
    // enums, and a value past 2 for credit or past 5 for debit would read beyond the end.
    static const char *const cred[] = {"AV", "FL", "FA"};
    static const char *const deb[] = {"AV", "PS", "PC", "PD", "PE", "PM"};
    // Gives twelve digits in cents: ten whole digits and two decimals with the comma taken out, so
    // 12.50 becomes 000000001250.
    auto doze = [](Currency c) { return c.format(QStringLiteral("0000000000.00")).remove(QLatin1Char(',')); };
    const QString parcelas = QString::number(NumParcelas).rightJustified(2, QLatin1Char('0')).right(2);
    const QString pode = (PermiteAlterar.isNull() || PermiteAlterar == QLatin1Char(' ')) ? QStringLiteral("N") : QString(PermiteAlterar);
    // Capturing by reference is enough because iniciar calls this before it returns and keeps no
    // copy. The buffers live until the library's function has returned.
    auto chamar = [&, this](char *v, char *c, char *n) -> int {
        Buffer reservado(158);
        Buffer taxa(12, doze(ValorTxServico)), podeAlterar(1, pode), bParcelas(2, parcelas);
        if (TipoTransacao == Untmd::trCartaoDebito) {
            const QString op = QString::fromLatin1(deb[int(TipoOperacaoD)]);
            // With operation PE the first instalment is the down payment, so SeqParcela 1 sends
            // ValorEntrada and the later ones ValorParcela. An invalid date goes as an empty text.
            Buffer bOp(2, op), seq(2, QString::number(SeqParcela).rightJustified(2, QLatin1Char('0'))),
                data(8, DataDebito.isValid() ? DataDebito.toString(QStringLiteral("ddMMyyyy")) : QString()),
                parcela(12, doze(op == QLatin1String("PE") && SeqParcela == 1 ? ValorEntrada : ValorParcela));
            return f->TransacaoCartaoDebitoCompleta ? f->TransacaoCartaoDebitoCompleta(v, c, n, bOp.p(), bParcelas.p(), seq.p(), data.p(),
                                                                                        parcela.p(), taxa.p(), podeAlterar.p(), reservado.p())
                                                    : -1;
        }
        if (TipoTransacao == Untmd::trCartaoVoucher)
            return f->TransacaoCartaoVoucherCompleta ? f->TransacaoCartaoVoucherCompleta(v, c, n, reservado.p()) : -1;
        Buffer bOp(2, QString::fromLatin1(cred[int(TipoOperacaoC)])), parcela(12, doze(ValorParcela));
        return f->TransacaoCartaoCreditoCompleta
                   ? f->TransacaoCartaoCreditoCompleta(v, c, n, bOp.p(), bParcelas.p(), parcela.p(), taxa.p(), podeAlterar.p(), reservado.p())
                   : -1;
    };
    return iniciar(QStringLiteral("IniciarDTefCompleto"), TipoTransacao, Valor, NumCupom, FIN_CODIGO, chamar, r);
}

void TDadosDTef::ObtemLogUltimaTransacaoCompleto(RetornoDTef &r)
{
    // The same entry point gives two records: the plain one, and the extended one when the buffer
    // arrives with the word LOGESTENDIDO in it. Both have to be read before another transaction,
    // since they describe the last one.
    Buffer reg(257), ext(257, QStringLiteral("LOGESTENDIDO"));
    f->ObtemLogUltimaTransacao(reg.p());
    f->ObtemLogUltimaTransacao(ext.p());
    const QString l = reg.texto(), e = ext.texto();
    // The fields are cut from fixed positions. A record that is too short gives empty texts rather
    // than an error, and iniciar then keeps the amount asked for because the discount is not a
    // number.
    r.Autorizacao = l.mid(166, 6);
    r.Administradora = l.mid(59, 2);
    // The withdrawal field counts only when the record is marked CDB. Otherwise twelve zeros are
    // returned, which iniciar can still read as a number.
    r.Saque = l.mid(10, 3) == QLatin1String("CDB") ? l.mid(214, 12) : QStringLiteral("000000000000");
    const QString d = e.mid(13, 8);
    // 25122024 becomes 25/12/2024; a date that does not have eight characters is left empty.
    r.Data = d.size() == 8 ? d.left(2) + QLatin1Char('/') + d.mid(2, 2) + QLatin1Char('/') + d.mid(4) : QString();
    r.Desconto = e.mid(50, 12);
    r.Bandeira = e.mid(74, 4);
}

// Changes the payment method of the next start's data and of the last queued transaction only;
// earlier cards of the same sale keep theirs.
void TDadosDTef::AlterarFinalizador(int CodFinalizador)
{
    iFIN_CODIGO = CodFinalizador;
    if (!aDadosTef.empty())
        aDadosTef.back().fFIN_CODIGO = CodFinalizador;
}

// Goes through the whole queue even after a failure, so one refused card does not keep the others
// from being confirmed; false means at least one was not. The queue is not emptied here:
// FinalizarDTef has to follow, both to clear it and to have the library undo the rest.
bool TDadosDTef::ConfirmarDTef()
{
    logDTef(QStringLiteral("ConfirmarDTef ( )"));
    bool resultado = true;
    for (size_t i = 0; i < aDadosTef.size(); ++i) {
        const Untmd::TDados &d = aDadosTef[i];
        // An entry without a journal number gets 0, which is confirmed with the library but writes
        // nothing to the journal.
        const int id = i < aIdJournal.size() ? aIdJournal[i] : 0;
        if (id && !TransacoesTef::Mudar(id, TransacoesTef::kConfirmando)) {
            resultado = false; // not journalled: left for the start-up settling
            continue;
        }
        PontoQueda::Marcar("dtef.confirmacao");
        QByteArray nsu = d.fNSU;
        nsu.append('\0');
        Funcoes::C1 fn = d.fTipoTransacao == Untmd::trCartaoDebito    ? f->ConfirmaCartaoDebito
                         : d.fTipoTransacao == Untmd::trCartaoVoucher ? f->ConfirmaCartaoVoucher
                                                                      : f->ConfirmaCartaoCredito;
        // A missing library or function is given the code 11 as well, so it takes the same path as
        // a refusal by the library.
        const int r = bCarregouDll && fn ? fn(nsu.data()) : 11;
        PontoQueda::Marcar("dtef.confirmada");
        if (r == 11) {
            bloquearDTef(false);
            m_dialogo->ExibirMensagem(QStringLiteral("Transação não pode ser confirmada."), true, true);
            bloquearDTef(true);
            resultado = false;
            if (id)
                (void)TransacoesTef::Mudar(id, TransacoesTef::kAprovada);
            continue;
        }
        // The library has already confirmed, so the result stays true. The row remains in C, and
        // the next recovery confirms it again if its sale is stored.
        if (id && !TransacoesTef::Mudar(id, TransacoesTef::kConfirmada))
            logDTef(QStringLiteral("ConfirmarDTef: confirmação de ") + QString::fromLatin1(d.fNSU) + QStringLiteral(" não registrada"));
    }
    logDTef(QStringLiteral("ConfirmarDTef ( Result = ") + (resultado ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char(')'));
    return resultado;
}

bool TDadosDTef::FinalizarDTef()
{
    logDTef(QStringLiteral("FinalizarDTef ( )"));
    bool ok = true;
    if (bCarregouDll) {
        // What was not confirmed the library undoes: the journal says so first.
        if (!TransacoesTef::MudarTodas(TransacoesTef::Cliente::Dedicado, QStringLiteral("IA"), TransacoesTef::kDesfazendo))
            ok = false;
        f->FinalizaTransacao();
        PontoQueda::Marcar("dtef.finalizada");
        if (!TransacoesTef::MudarTodas(TransacoesTef::Cliente::Dedicado, QStringLiteral("IAU"), TransacoesTef::kDesfeita))
            ok = false;
        aDadosTef.clear();
        aIdJournal.clear();
        logDTef(QStringLiteral("FinalizarDTef ( Result = True)"));
    }
    bIniciou = false;
    if (m_dialogo)
        m_dialogo->Ocultar();
    bloquearDTef(false);
    return ok;
}

void TDadosDTef::CNPJEstabelecimento(const QString &pCNPJEstabelecimento)
{
    if (!bCarregouDll || !f->ConfiguraCNPJEstabelecimento)
        return;
    // Only the text up to the first blank is sent.
    Buffer b(14, pCNPJEstabelecimento.section(QLatin1Char(' '), 0, 0));
    f->ConfiguraCNPJEstabelecimento(b.p());
}

// Answers 0 when the library or its function is missing; otherwise the library's own result is
// passed on. The name is cut at its first blank.
int TDadosDTef::IdentificacaoAC(const QString &pNomeAutomacao, const QString &pVersaoAutomacao, const QString &pReservado)
{
    if (!bCarregouDll || !f->IdentificacaoAutomacaoComercial)
        return 0;
    Buffer nome(10, pNomeAutomacao.section(QLatin1Char(' '), 0, 0)), versao(100, pVersaoAutomacao), reservado(100, pReservado);
    return f->IdentificacaoAutomacaoComercial(nome.p(), versao.p(), reservado.p());
}

bool TDadosDTef::TransEsp_Confirmar(const QString &sMensagem)
{
    if (!bCarregouDll || !f->TransacaoEspecial)
        return false; // without the library nothing is asked
    bloquearDTef(true);
    // One buffer serves both ways: it takes the question, cut to 32 characters, and brings back
    // the answer. Only an answer that begins with the letter O counts as yes.
    Buffer b(32, sMensagem.left(32));
    f->TransacaoEspecial(107, b.p());
    bloquearDTef(false);
    return b.texto().startsWith(QLatin1Char('O'));
}

bool TDadosDTef::TransEsp_SolicitarCPFCNPJ(bool bCPF, QString &DadosCapturados)
{
    if (!bCarregouDll || !f->TransacaoEspecial)
        return false;
    bloquearDTef(true);
    Buffer b(38, bCPF ? QStringLiteral("111101") : QStringLiteral("141401"));
    const int r = f->TransacaoEspecial(121, b.p());
    const QString t = b.texto();
    // The first two characters of the answer give the length and the data begins at position 6: an
    // answer that starts with 11 yields the eleven characters from there. The text is filled in
    // even when the library reports a failure, so the caller has to look at the result first.
    DadosCapturados = t.mid(6, t.left(2).toInt());
    bloquearDTef(false);
    return r == 0;
}

void TDadosDTef::TransResgatePremio(const QString &NumeroCupom, QString &NumeroControle)
{
    if (!bCarregouDll || !f->TransacaoResgatePremio) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível iniciar a Transação TEF porque o DTef não está instalado nesse PDV."));
        return;
    }
    Buffer cupom(10, NumeroCupom), controle(10, NumeroControle);
    m_dialogo->Exibir();
    f->TransacaoResgatePremio(cupom.p(), controle.p());
    bloquearDTef(false);
}

// The values of MDIdentity come first and the store's TEFCONFIG row replaces them when there is
// one. If the query fails or finds no row, they stand. The caller always gets at least one copy.
void TDadosDTef::CarregarDadosTef(int &Copias, QString &Pasta)
{
    Copias = ModuloExiste() ? MDIdentity->iTEF_NUMVIAS : 1;
    Pasta = ModuloExiste() ? MDIdentity->sTEF_DTEFCUPOM : QString();
    if (ModuloExiste()) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT TEF_NUMVIAS, TEF_DTEFCUPOM FROM TEFCONFIG WHERE LOJ_CODIGO = :L"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"L", MDIdentity->iLojaPadrao}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            Copias = int(ds->FieldByName(QStringLiteral("TEF_NUMVIAS")).asInteger());
            Pasta = ds->FieldByName(QStringLiteral("TEF_DTEFCUPOM")).asString().trimmed();
        }
        // Ends the reading on the auxiliary transaction whether or not a row was found; nothing
        // was written, so there is nothing to commit.
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    }
    if (Copias < 1)
        Copias = 1;
    // Callers join the folder and the file name directly, so a separator is added when neither
    // kind is there. An empty folder stays empty, and the name is then relative to the working
    // directory.
    if (!Pasta.isEmpty() && !Pasta.endsWith(QLatin1Char('/')) && !Pasta.endsWith(QLatin1Char('\\')))
        Pasta += QLatin1Char('/');
}

int TDadosDTef::CancelarPagamento(QString &NumeroControle)
{
    if (!bCarregouDll || !f->TransacaoCancelamentoPagamento) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível iniciar a Transação TEF porque o DTef não está instalado nesse PDV."));
        return -1;
    }
    Buffer controle(10, NumeroControle.left(10));
    m_dialogo->Exibir();
    const int r = f->TransacaoCancelamentoPagamento(controle.p());
    if (r == 0) {
        int copias = 1;
        QString pasta;
        CarregarDadosTef(copias, pasta);
        // The file name comes from the control number as it stands in the buffer after the call,
        // not from the parameter.
        const QString arquivo = pasta + Untdtef::NomeComprovante(controle.texto(), ModuloExiste() ? MDIdentity->iPDV_CODIGO : 0);
        // With both settings on, the receipt goes to the non-fiscal printing, and otherwise to the
        // fiscal one. The outcome of the printing does not change the result returned.
        if (ModuloExiste() && MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons)
            (void)ImprimirNaoFiscal(arquivo, copias);
        else
            ImprimirFiscal(arquivo, copias);
    }
    if (f->ConfirmaCartaoCredito)
        f->ConfirmaCartaoCredito(controle.p());
    f->FinalizaTransacao();
    logDTef(QStringLiteral("CancelarPagamento ( Result = ") + QString::number(r) + QLatin1Char(')'));
    bloquearDTef(false);
    return r;
}

int TDadosDTef::ReimpressaoCupom()
{
    if (!bCarregouDll || !f->TransacaoReimpressaoCupom) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível iniciar a Transação TEF porque o DTef não está instalado nesse PDV."));
        return -1;
    }
    const int r = f->TransacaoReimpressaoCupom();
    if (r == 0) {
        int copias = 1;
        QString pasta;
        CarregarDadosTef(copias, pasta);
        if (ModuloExiste() && MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons)
            (void)ImprimirNaoFiscal(pasta + QStringLiteral("ULTIMO.PRN"), copias);
        else
            ImprimirFiscal(pasta + QStringLiteral("ULTIMO.PRN"), copias);
    }
    f->FinalizaTransacao();
    bloquearDTef(false);
    return r;
}

namespace Untdtef {

// Settles what an earlier run left open. True means that nothing was pending or that everything
// was settled and recorded; after false, rows may still be open for the next start to try again.
bool AcertarPendentesDTef(TMDCore &md)
{
    Q_UNUSED(md);
    QList<TransacoesTef::Transacao> pendentes;
    if (!TransacoesTef::Pendentes(TransacoesTef::Cliente::Dedicado, pendentes))
        return false;
    if (pendentes.isEmpty())
        return true;
    // A client already alive is used as it is. Otherwise one is made for this call alone, and it
    // ends with the function, which also releases the library when no other client lives.
    std::unique_ptr<TDadosDTef> proprio;
    TDadosDTef *c = DadosDTef;
    if (!c) {
        proprio = std::make_unique<TDadosDTef>(true, false, QStringLiteral("N"), 0, false);
        c = proprio.get();
    }
    if (!c->VerificarDll()) {
        logDTef(QStringLiteral("AcertarPendentesDTef: biblioteca ausente; transações pendentes ficam para o próximo início."));
        return false;
    }
    // Transactions of a stored sale are confirmed; the library undoes the rest when it ends.
    c->aDadosTef.clear();
    c->aIdJournal.clear();
    for (const TransacoesTef::Transacao &t : pendentes) {
        const bool confirmar = (t.Estado == TransacoesTef::kAprovada || t.Estado == TransacoesTef::kConfirmando) && t.VendaGravada
                               && !t.NSU.isEmpty() && !MDConfigFiscal->gb_SISTHMLGTEF;
        logDTef(QStringLiteral("AcertarPendentesDTef: transação ") + QString::number(t.TTR_ID) + QStringLiteral(" NSU ") + t.NSU
            + (confirmar ? QStringLiteral(" confirmada (venda gravada)") : QStringLiteral(" desfeita (venda não gravada)")));
        if (!confirmar)
            continue;
        Untmd::TDados d;
        d.fNSU = t.NSU.toLatin1();
        // The journal keeps the type as the number iniciar wrote, and ConfirmarDTef picks the
        // confirm function by it. Renumbering the enum would send rows still open to the wrong
        // function.
        d.fTipoTransacao = Untmd::TTransacao(t.Tipo);
        d.fFIN_CODIGO = t.FIN_CODIGO;
        c->aDadosTef.push_back(d);
        c->aIdJournal.push_back(t.TTR_ID);
    }
    bool ok = c->aDadosTef.empty() || c->ConfirmarDTef();
    for (const TransacoesTef::Transacao &t : pendentes)
        if (std::find(c->aIdJournal.begin(), c->aIdJournal.end(), t.TTR_ID) == c->aIdJournal.end()
            && !TransacoesTef::Mudar(t.TTR_ID, TransacoesTef::kDesfazendo))
            ok = false;
    c->aIdJournal.clear(); // the confirmed rows stay confirmed; the rest is undone by the end below
    c->aDadosTef.clear();
    if (!c->FinalizarDTef())
        ok = false;
    return ok;
}

} // namespace Untdtef
