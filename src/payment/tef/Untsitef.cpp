/*
 * Runs card payments through the CliSiTef library, loaded at run time, as a conversation: a
 * function is started, then continued step by step while the library returns 10000 and asks for
 * messages, menus, data or confirmations. A payment is written in the journal before the library
 * is asked, and approved ones gather in two parallel lists with their journal numbers.
 * ConfirmarSiTef or FinalizarSiTef then settles the whole coupon by the number, date and time kept
 * in the object. Rows still pending at start-up are settled by AcertarPendentesSiTef. The operator
 * dialog is made on demand and dropped when a sale is settled.
 */
#include "payment/tef/Untsitef.h"

#include "core/BibliotecaPlataforma.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_system.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "payment/tef/BibliotecaTef.h"
#include "payment/tef/TransacoesTef.h"
#include "kit/access/TfrmAutorizar.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QThread>

#include <cstring>

// Points at the instance constructed last. The destructor clears it only when it still points at
// the object being destroyed, so the end of an older instance does not disturb a newer one.
TDadosSiTef *DadosSiTef = nullptr;

namespace {

int TEMPO_MENSAGEM_SITEF = 1500;

// Held as UTF-8 bytes because it is also thrown as an exception text; messages convert it with
// fromUtf8.
constexpr const char *kSemTela = "A tela de operação do TEF não está disponível neste terminal.";

void logSiTef(const QString &texto)
{
    // Without the main module there is no log object to write to, so the line is dropped.
    if (ModuloExiste())
        MDLogs->GravarLogPDVTXT(QStringLiteral("SITEF_INTERATIVO"), texto);
}

void bloquearSiTef(bool b) { BibliotecaTef::Bloquear(b); }

void esperarSiTef(int ms) { BibliotecaTef::Esperar(ms); }

using BufferSiTef = BibliotecaTef::Buffer;

// Reads the settings file in the program's folder afresh at each call, so a change there applies
// from the next payment. ConfigurarPinPadSiTef writes a file of the same name in another folder,
// the system one.
bool trabalhaCieloPremia()
{
    if (!ModuloExiste())
        return false;
    QSettings ini(QDir(MDIdentity->sPathExecApli).filePath(QStringLiteral("CliSiTef.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("Geral/TransacoesAdicionaisHabilitadas")).toString().contains(QLatin1String("3323"));
}

} // namespace

// Entry points resolved by the constructor; one the library does not export stays null. Starting,
// continuing and finishing are required for bCarregouDll. The other functions are tested for null
// before each call, so an older library loses only those features.
struct TDadosSiTef::Funcoes
{
    int (*ConfiguraIntSiTefInterativoEx)(char *, char *, char *, short, char *) = nullptr;
    void *ConfiguraIntSiTefInterativo = nullptr;
    int (*IniciaFuncaoSiTefInterativo)(int, char *, char *, char *, char *, char *, char *) = nullptr;
    void *IniciaFuncaoAASiTefInterativo = nullptr;
    // The first argument settles the coupon: 1 confirms and 0 undoes. Coupon number, date and time
    // follow, and must be the ones the transaction was started with.
    void (*FinalizaTransacaoSiTefInterativo)(short, char *, char *, char *) = nullptr;
    // In order: command, field type, minimum and maximum length, the shared text buffer, its size,
    // and the way to go on (0 forward, 1 back, -1 cancel).
    int (*ContinuaFuncaoSiTefInterativo)(int *, int *, short *, short *, char *, int, int) = nullptr;
    int (*ObtemQuantidadeTransacoesPendentes)(char *, char *) = nullptr;
    int (*VerificaPresencaPinPad)() = nullptr;
    int (*LeSimNaoPinPad)(char *) = nullptr;
    void *EscreveMensagemPermanentePinPad = nullptr;
    int (*ObtemDadoPinPadDiretoEx)(char *, char *, char *, char *) = nullptr;
};

// Builds the restriction text for the start call. Example: a complete start without typed cards
// gives "[10;17;18;19;27;28;29;34;35;36;3031];", and a simple one with typed cards
// "[10;19;34;35;36;3031];". Homologation mode restricts nothing. "0" stands for no text at all, so
// the parameter is never empty.
QString TDadosSiTef::Restricoes(bool Completo, bool Homologacao, bool CartaoDigitado, bool CieloPremia)
{
    QString r;
    if (!Homologacao) {
        r = Completo ? QStringLiteral("[10;17;18;19;27;28;") : QStringLiteral("[10;19;");
        if (!CartaoDigitado)
            r += QStringLiteral("29;");
        r += QStringLiteral("34;35;36;3031];");
    }
    if (CieloPremia)
        r = QStringLiteral("{TipoTratamento=4};") + r;
    return r.isEmpty() ? QStringLiteral("0") : r;
}

QString TDadosSiTef::CodigoTerminal(int PDV_CODIGO)
{
    // Terminal 7 gives "ME000007". Up to 999 the result has exactly the eight characters of the
    // buffer RegistrarSiTef passes it in.
    return QStringLiteral("ME000") + QString::number(PDV_CODIGO).rightJustified(3, QLatin1Char('0'));
}

QString TDadosSiTef::TextoErroConfigura(int codigo)
{
    // Code 8 is also what RegistrarSiTef uses when the library lacks the configuration function. A
    // code not listed gives an empty text.
    switch (codigo) {
    case 1: return QStringLiteral("Endereço IP inválido ou não resolvido.");
    case 2: return QStringLiteral("Código da loja inválido.");
    case 3: return QStringLiteral("Código de terminal inválido.");
    case 6: return QStringLiteral("Erro na inicialização do TCP/IP.");
    case 7: return QStringLiteral("Falta de memória.");
    case 8: return QStringLiteral("Não encontrou a CliSiTef ou ela está com problemas.");
    case 9: return QStringLiteral("Configuração de servidores SiTef foi excedida.");
    case 10: return QStringLiteral("Erro de acesso na pasta CliSiTef (possível falta de permissão para escrita).");
    case 11: return QStringLiteral("Dados inválidos passados pela automação.");
    case 12: return QStringLiteral("Modo seguro não ativo (possível falta de configuração no servidor SiTef do arquivo .cha).");
    case 13: return QStringLiteral("Caminho DLL inválido (o caminho completo das bibliotecas está muito grande).");
    default: return {};
    }
}

QString TDadosSiTef::TextoErroIniciaFuncao(int codigo)
{
    // Codes without a text of their own split by sign: -99 is reported as an internal error of the
    // routine, 5 as a refusal by the authoriser.
    switch (codigo) {
    case -1: return QStringLiteral("Módulo não inicializado. O PDV tentou chamar alguma rotina sem antes executar a função configura.");
    case -2: return QStringLiteral("Operação cancelada pelo operador.");
    case -3: return QStringLiteral("O parâmetro função / modalidade é inválido.");
    case -4: return QStringLiteral("Falta de memória no PDV.");
    case -5: return QStringLiteral("Sem comunicação com o SiTef.");
    case -6: return QStringLiteral("Operação cancelada pelo usuário (no pinpad).");
    case -7: return QStringLiteral("Reservado.");
    case -8: return QStringLiteral("A CliSiTef não possui a implementação da função necessária, provavelmente está desatualizada (a CliSiTefI é mais recente).");
    case -9: return QStringLiteral("A automação chamou a rotina ContinuaFuncaoSiTefInterativo sem antes iniciar uma função iterativa.");
    case -10: return QStringLiteral("Algum parâmetro obrigatório não foi passado pela automação comercial.");
    case -12: return QStringLiteral("Erro na execução da rotina iterativa. Provavelmente o processo iterativo anterior não foi finalizado até o final (enquanto o retorno for igual a 10000).");
    case -15: return QStringLiteral("Operação cancelada pela automação comercial.");
    case -20: return QStringLiteral("Parâmetro inválido passado para a função.");
    case -21: return QStringLiteral("Utilizada uma palavra proibida, por exemplo SENHA, para coletar dados em aberto no pinpad. Por exemplo na função ObtemDadoPinpadDiretoEx.");
    case -25: return QStringLiteral("Erro no Correspondente bancário: Deve realizar sangria.");
    case -30: return QStringLiteral("Erro de acesso ao arquivo. Certifique-se que o usuário que roda a aplicação tem direitos de leitura/escrita.");
    case -40: return QStringLiteral("Transação negada pelo SiTef.");
    case -41: return QStringLiteral("Dados inválidos.");
    case -42: return QStringLiteral("Reservado");
    case -43: return QStringLiteral("Problema na execução de alguma das rotinas no pinpad.");
    case -50: return QStringLiteral("Transação não segura.");
    case -100: return QStringLiteral("Erro interno do módulo.");
    default: return codigo < 0 ? QStringLiteral("Erros detectados internamente pela rotina.") : QStringLiteral("Negada pelo autorizador.");
    }
}

namespace Untsitef {

// Stores the PIN pad's port and default message in the library's settings file. The constructor
// calls this before loading the library and goes on even if it fails; the operator has been told
// by then.
bool ConfigurarPinPadSiTef(const QString &Porta)
{
    QSettings ini(QDir(Untfuncoes::SysSystemDir()).filePath(QStringLiteral("CliSiTef.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("PinPadCompartilhado/MensagemPadrao"), QStringLiteral("ZUNT MENDRO"));
    ini.setValue(QStringLiteral("PinPadCompartilhado/Porta"), Porta);
    ini.setValue(QStringLiteral("PinPad/MensagemPadrao"), QStringLiteral("ZUNT MENDRO"));
    // Forces the write now. Without it status() would not yet show that the file could not be
    // written.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível alterar as configurações do TEF."));
        return false;
    }
    return true;
}

// Splits a menu text such as "1:A VISTA;2:PARCELADO;" into codes 1 and 2 with their captions. An
// item without a colon is dropped, only the first colon separates, captions are cut to 35
// characters, and a code that is not a number becomes 0.
QList<OpcaoMenuTef> OpcoesMenu(const QString &Texto)
{
    QList<OpcaoMenuTef> l;
    for (const QString &item : Texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int dp = item.indexOf(QLatin1Char(':'));
        if (dp < 0)
            continue;
        l.append({item.left(dp).trimmed().toInt(), item.mid(dp + 1).left(35)});
    }
    return l;
}

} // namespace Untsitef

// Takes a dialog only for the messages of loading and registering. Without a dialog it returns
// before the library is touched, so VerificarDll is the caller's test of whether payments can run.
TDadosSiTef::TDadosSiTef(bool InterfaceMendro, bool AutoAtendimento, const QString &TipoTelaVenda, int idioma, bool)
    : f(std::make_unique<Funcoes>())
{
    iIDIOMA = idioma;
    // Homologation keeps this time at 5000, otherwise it is 1500.
    TEMPO_MENSAGEM_SITEF = ModuloExiste() && MDConfigFiscal->gb_SISTHMLGTEF ? 5000 : 1500;
    bAutoAtendimento = AutoAtendimento;
    m_tipoTela = TipoTelaVenda;
    DadosSiTef = this;
    if (!dialogo()) {
        Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(kSemTela));
        return;
    }
    if (ModuloExiste())
        (void)Untsitef::ConfigurarPinPadSiTef(MDIdentity->sPDV_TEFPORTAPINPAD);
    // The card library is loaded only from the program's or the platform's folder: the makers'
    // settings folder lies in the user's data folder, and a library found there could be anyone's.
    if (CarregarBibliotecaPlataforma(hwDll, QStringLiteral("CliSiTef32I"))) {
        // resolve returns null for a name the library does not export, which the tests before each
        // optional call rely on.
        auto r = [&](const char *n) { return hwDll.resolve(n); };
        f->ConfiguraIntSiTefInterativoEx = reinterpret_cast<decltype(f->ConfiguraIntSiTefInterativoEx)>(r("ConfiguraIntSiTefInterativoEx"));
        f->ConfiguraIntSiTefInterativo = reinterpret_cast<void *>(r("ConfiguraIntSiTefInterativo"));
        f->IniciaFuncaoSiTefInterativo = reinterpret_cast<decltype(f->IniciaFuncaoSiTefInterativo)>(r("IniciaFuncaoSiTefInterativo"));
        f->IniciaFuncaoAASiTefInterativo = reinterpret_cast<void *>(r("IniciaFuncaoAASiTefInterativo"));
        f->FinalizaTransacaoSiTefInterativo =
            reinterpret_cast<decltype(f->FinalizaTransacaoSiTefInterativo)>(r("FinalizaTransacaoSiTefInterativo"));
        f->ContinuaFuncaoSiTefInterativo = reinterpret_cast<decltype(f->ContinuaFuncaoSiTefInterativo)>(r("ContinuaFuncaoSiTefInterativo"));
        f->ObtemQuantidadeTransacoesPendentes =
            reinterpret_cast<decltype(f->ObtemQuantidadeTransacoesPendentes)>(r("ObtemQuantidadeTransacoesPendentes"));
        f->VerificaPresencaPinPad = reinterpret_cast<decltype(f->VerificaPresencaPinPad)>(r("VerificaPresencaPinPad"));
        f->LeSimNaoPinPad = reinterpret_cast<decltype(f->LeSimNaoPinPad)>(r("LeSimNaoPinPad"));
        f->EscreveMensagemPermanentePinPad = reinterpret_cast<void *>(r("EscreveMensagemPermanentePinPad"));
        f->ObtemDadoPinPadDiretoEx = reinterpret_cast<decltype(f->ObtemDadoPinPadDiretoEx)>(r("ObtemDadoPinPadDiretoEx"));
        // These three make up the payment conversation. If one is missing, payments are refused
        // even though the file itself was loaded.
        bCarregouDll = f->IniciaFuncaoSiTefInterativo && f->ContinuaFuncaoSiTefInterativo && f->FinalizaTransacaoSiTefInterativo;
        // Registering may clear bCarregouDll again, so it has to follow the line that sets it.
        if (bCarregouDll && InterfaceMendro)
            RegistrarSiTef();
    }
    if (!hwDll.isLoaded()) {
        m_dialogo->ExibirMensagem(QStringLiteral("Não foi possível carregar o \"CliSiTef32I.DLL\"."), true, true);
        bloquearSiTef(false);
    }
    // The client outlives the sale that made it (and the screen that dialog was made for, which
    // the program may close or replace meanwhile): each use makes its own dialog.
    liberarDialogo();
}

TDadosSiTef::~TDadosSiTef()
{
    // After the unload the pointers in f lead nowhere, so no library call may follow in this
    // destructor.
    if (hwDll.isLoaded())
        hwDll.unload();
    liberarDialogo();
    // A newer instance may have taken the pointer meanwhile; it is then left alone.
    if (DadosSiTef == this)
        DadosSiTef = nullptr;
}

// Returns the dialog in use or makes one for the current screen type. It can still be null when no
// screen is available, which is why each use tests the result before going on.
InterfaceTef *TDadosSiTef::dialogo()
{
    if (!m_dialogo)
        m_dialogo = InterfaceTefServico::criar(m_tipoTela, bAutoAtendimento, iIDIOMA);
    return m_dialogo.get();
}

// Hides the dialog before destroying it. Calling it with no dialog is harmless, so the settling
// methods need no test.
void TDadosSiTef::liberarDialogo()
{
    if (!m_dialogo)
        return;
    m_dialogo->Ocultar();
    m_dialogo.reset();
}

// Applies to the next dialog made. One already open keeps the screen and language it was created
// with.
void TDadosSiTef::DefinirTela(const QString &TipoTelaVenda, int idioma)
{
    m_tipoTela = TipoTelaVenda;
    iIDIOMA = idioma;
}

// Tells the library the server, shop and terminal. The dialog must exist, since a failure is shown
// on it; the constructor calls this while it still holds one.
void TDadosSiTef::RegistrarSiTef()
{
    QString loja = ModuloExiste() ? MDIdentity->sTEF_CODIGOLOJA.trimmed() : QString();
    // A shop configured as plain "0" is sent as eight zeros, the full width of the shop buffer.
    if (loja == QLatin1String("0"))
        loja = QStringLiteral("00000000");
    QString parametros = trabalhaCieloPremia() ? QStringLiteral("VersaoAutomacaoCielo=MENDRO  10") : QString();
    if (!parametros.isEmpty())
        parametros = QLatin1Char('[') + parametros + QStringLiteral("];");
    QString endereco = ModuloExiste() ? MDIdentity->sTEF_ENDERECOSERVIDOR.trimmed() : QString();
    // With no server configured the local machine is addressed.
    if (endereco.isEmpty())
        endereco = QStringLiteral("127.0.0.1");
    BufferSiTef bEnd(100, endereco), bLoja(8, loja), bTerm(8, CodigoTerminal(ModuloExiste() ? MDIdentity->iPDV_CODIGO : 0)),
        bPar(200, parametros);
    const int r = f->ConfiguraIntSiTefInterativoEx ? f->ConfiguraIntSiTefInterativoEx(bEnd.p(), bLoja.p(), bTerm.p(), 0, bPar.p()) : 8;
    // Clearing the flag makes every later payment, confirmation and administrative use behave as
    // if the library were absent, although it remains loaded.
    if (r != 0) {
        bCarregouDll = false;
        m_dialogo->ExibirMensagem(TextoErroConfigura(r), true, true);
        bloquearSiTef(false);
    }
}

// Input is released first, then the text is shown. With no dialog the text is not shown, but input
// is still freed.
void TDadosSiTef::mostrarErro(const QString &texto)
{
    bloquearSiTef(false);
    if (m_dialogo)
        m_dialogo->ExibirMensagem(texto, true, true);
}

// Runs one library function to its end and returns its final status, 0 meaning success. Captured
// fields go into Dados by name and the receipt text into Comprovante, both emptied first. It
// throws when there is no dialog or the start is refused; a refusal later in the conversation
// comes back as the status.
int TDadosSiTef::LoopFuncao(int Funcao, const QString &Valor, const QString &CupomF, const QString &Data, const QString &Hora,
                            const QString &Operador, const QString &RestricoesF, QMap<QString, QString> &Dados, QString &Comprovante)
{
    logSiTef(QStringLiteral("LoopFuncao ( Modalidade = ") + QString::number(Funcao) + QLatin1Char(')'));
    Dados.clear();
    Comprovante.clear();
    // every use that runs the loop took its dialog first
    if (!m_dialogo)
        throw std::runtime_error(kSemTela);
    // One buffer serves both ways: the library leaves its text in it, and the answer for the next
    // call is written over it.
    BufferSiTef buffer(20000);
    if (!Valor.isEmpty()) {
        m_dialogo->ExibirMensagem(QStringLiteral("Valor: ") + Valor, false, true);
        esperarSiTef(1000);
    }
    // The amount and the operator's name are cut to the width of their fields before they are
    // copied.
    BufferSiTef bValor(12, Valor.left(12)), bCupom(6, CupomF), bData(8, Data), bHora(6, Hora), bOper(20, Operador.left(20)),
        bRestr(50, RestricoesF);
    int r = f->IniciaFuncaoSiTefInterativo(Funcao, bValor.p(), bCupom.p(), bData.p(), bHora.p(), bOper.p(), bRestr.p());
    // 10000 means the conversation goes on. 0 means it is already finished, and the loop below is
    // then skipped.
    if (r != 10000 && r != 0)
        throw std::runtime_error(TextoErroIniciaFuncao(r).toStdString());
    int comando = 0, tipoCampo = 0, continua = 0;
    short tamMin = 0, tamMax = 0;
    bCancelou = false;
    bool digitado = false;
    QString mensagemPinPad, tituloMenu;
    while (r == 10000) {
        // Going back outranks cancelling: the cancel flag is dropped when the last answer asked
        // for the previous step. Otherwise a set flag is sent to the library as -1.
        if (continua == 1)
            bCancelou = false;
        if (bCancelou)
            continua = -1;
        r = f->ContinuaFuncaoSiTefInterativo(&comando, &tipoCampo, &tamMin, &tamMax, buffer.p(), 4, continua);
        // The step back is sent once. Left at 1, it would make the library go back again on the
        // following step.
        if (continua == 1)
            continua = 0;
        if (r != 10000)
            break;
        // Copied before the switch, because the cases below overwrite the buffer with their
        // answers.
        const QString texto = buffer.texto();
        auto guardar = [&](const QString &nome) { Dados.insert(nome, texto); };
        switch (comando) {
        // Command 0 carries data and needs no answer. Field types without a case here are ignored.
        case 0:
            switch (tipoCampo) {
            case 105:
                // Reorders a text that begins yyyymmdd into dd/mm/yyyy; whatever follows the first
                // eight characters is dropped.
                Dados.insert(QStringLiteral("Data"), texto.mid(6, 2) + QLatin1Char('/') + texto.mid(4, 2) + QLatin1Char('/') + texto.left(4));
                break;
            case 121:
            case 122:
                // Copies are appended one after the other, each closed by the <FINAL_VIA> mark, so
                // that the stored text can be divided again for printing.
                Comprovante += texto + QStringLiteral("\n<FINAL_VIA>\r");
                break;
            case 130: guardar(QStringLiteral("Saque")); break;
            case 131: guardar(QStringLiteral("Instituicao")); break;
            case 132: guardar(QStringLiteral("Bandeira")); break;
            // The NSU comes from one of two fields according to the institution: for "00125" from
            // field 133, for the rest from 134. The choice reads the value field 131 stored, so
            // that field has to arrive first; until it does, 134 is taken.
            case 133:
                if (Dados.value(QStringLiteral("Instituicao")) == QLatin1String("00125"))
                    guardar(QStringLiteral("NSU"));
                break;
            case 134:
                if (Dados.value(QStringLiteral("Instituicao")) != QLatin1String("00125"))
                    guardar(QStringLiteral("NSU"));
                break;
            case 135: guardar(QStringLiteral("Autorizacao")); break;
            case 4029: guardar(QStringLiteral("Desconto")); break;
            default: break;
            }
            break;
        case 1:
        case 3:
            // The request for the card and texts with "SENHA" are held back for command 23, which
            // shows them in a window the operator can cancel. Other texts are shown at once and
            // nothing is held.
            mensagemPinPad = texto;
            if (texto.toUpper() != QLatin1String("INSIRA OU PASSE O CARTAO NA LEITORA") && !texto.contains(QLatin1String("SENHA"))) {
                mensagemPinPad.clear();
                m_dialogo->ExibirMensagem(texto, false, true);
            }
            break;
        case 2:
            break;
        // The title comes in a command of its own before the menu, and is kept until command 21
        // uses it or 14 clears it.
        case 4:
            tituloMenu = texto;
            break;
        case 11:
        case 12:
        case 13:
            m_dialogo->ExibirMensagem(QString(), false, false);
            break;
        case 14:
            tituloMenu.clear();
            break;
        // Yes is answered with "0" and no with "1". A no is an ordinary answer, so the cancel flag
        // and the direction are reset and the library decides what follows.
        case 20: {
            m_dialogo->ExibirMensagem(QString(), false, false);
            bloquearSiTef(false);
            // Input was released just above so that the operator can answer, and is locked again
            // afterwards.
            const bool sim = Untfuncoes::Confirmar(texto, false, 1, bAutoAtendimento);
            bloquearSiTef(true);
            buffer.definir(sim ? QStringLiteral("0") : QStringLiteral("1"));
            if (!sim) {
                bCancelou = false;
                continua = 0;
            }
            break;
        }
        case 21: {
            m_dialogo->ExibirMensagem(QString(), false, false);
            const QList<OpcaoMenuTef> opcoes = Untsitef::OpcoesMenu(texto);
            int i = 0;
            // Closing the menu or an index outside the list counts as cancelling; the next turn of
            // the loop then sends -1.
            if (!m_dialogo->ExibirMenu(tituloMenu, opcoes, i) || i < 0 || i >= opcoes.size()) {
                bCancelou = true;
                buffer.definir(QString());
                break;
            }
            // The library expects the option's own code, not its place in the menu. For "1:A;5:B"
            // the second entry answers "5".
            const QString codigo = QString::number(opcoes[i].CODIGO);
            buffer.definir(codigo);
            // Remembers that the card is going to be typed in, so that an empty answer in the next
            // data request can mean going back to this menu.
            if (texto.contains(QLatin1String("2:Digitado;")) && codigo == QLatin1String("2"))
                digitado = true;
            break;
        }
        case 22:
            m_dialogo->ExibirMensagem(QString(), false, false);
            bloquearSiTef(false);
            m_dialogo->ExibirMensagem(texto, true, true);
            bloquearSiTef(true);
            break;
        // The library repeats this command while it waits for the PIN pad. The window is opened
        // only on the first turn, since the held text is then cleared; later turns just process
        // events.
        case 23:
            if (!mensagemPinPad.isEmpty()) {
                bCancelou = false;
                // The handler only sets the flag. The loop turns it into a cancellation at its
                // next call, so the library is not entered from inside the window's event.
                m_dialogo->ExibirAguardaPinPad(mensagemPinPad, [this] { bCancelou = true; });
                mensagemPinPad.clear();
            }
            // Lets the cancel button and the repainting work while the loop holds this thread.
            QCoreApplication::processEvents();
            break;
        // Asks for data. The field type or the text picks a date mask, and tamMin and tamMax limit
        // what the operator may enter.
        case 30: {
            m_dialogo->ExibirMensagem(QString(), false, false);
            QString mascara;
            if (tipoCampo == 506 || tipoCampo == 515 || texto.contains(QLatin1String("DDMMAAAA")))
                mascara = QStringLiteral("AA/AA/AAAA");
            else if (tipoCampo == 513)
                mascara = QStringLiteral("AA/AA");
            QString resposta;
            // Field 500 goes through the authorisation form, and the user it returns becomes the
            // answer. Input is released for that form and locked again afterwards.
            if (tipoCampo == 500) {
                bloquearSiTef(false);
                QString usuario;
                if (!TfrmTouchAutorizar::ExibirForm(usuario, texto))
                    bCancelou = true;
                resposta = usuario;
                bloquearSiTef(true);
            } else {
                PedidoLancaInf p;
                p.Titulo = texto;
                p.TamMinimo = tamMin;
                p.TamMaximo = tamMax;
                p.Obrigatorio = true;
                p.Mascara = mascara;
                if (!m_dialogo->ExibirLancaInf(p, resposta))
                    bCancelou = true;
            }
            // The first question after choosing typed entry: an empty answer sets continua to 1,
            // and the top of the loop then drops the cancel flag. Leaving the card number blank
            // therefore returns to the earlier step and does not end the payment.
            if (digitado) {
                digitado = false;
                if (resposta.isEmpty())
                    continua = 1;
            }
            buffer.definir(resposta);
            break;
        }
        // Asks for an amount and answers in whole cents without a separator.
        case 34: {
            m_dialogo->ExibirMensagem(QString(), false, false);
            PedidoLancaInf p;
            p.Titulo = texto;
            p.Obrigatorio = true;
            p.UsaVirgula = true;
            QString v = QStringLiteral("0,00");
            if (!m_dialogo->ExibirLancaInf(p, v)) {
                bCancelou = true;
                buffer.definir(QString());
                break;
            }
            bool ok = false;
            const Currency c = Currency::fromString(v.trimmed().isEmpty() ? QStringLiteral("0") : v.trimmed(), &ok);
            // The raw value holds four decimals: "12,34" is 123400, and dividing by 100 sends
            // "1234". A blank or unreadable amount sends "0".
            buffer.definir(QString::number((ok ? c : Currency()).roundTo(2, Currency::Rounding::HalfUp).raw() / 100));
            break;
        }
        // An unknown command is shown to the operator with its number, and the conversation goes
        // on.
        default:
            Untfuncoes::MensagemSistema(QString(), QString::number(comando) + QLatin1Char(' ') + texto);
            break;
        }
    }
    logSiTef(QStringLiteral("LoopFuncao ( Result = iStatus = ") + QString::number(r) + QLatin1Char(')'));
    return r;
}

// Shared course of the two public starts. Checks come first, then the journal row, then the
// library, and the approval is stored last. Each refusal before the row is written leaves no trace
// to settle, and after it every exit moves the row to another state.
bool TDadosSiTef::iniciar(const QString &nome, bool completo, Untmd::TTransacao tipo, const QString &Valor, const QString &NumCupom,
                          const QDateTime &DataHoraCupom, bool AutoAtendimento, int FIN_CODIGO, RetornoSiTef &r)
{
    logSiTef(nome + QStringLiteral(" ( TipoTransacao = ") + QString::number(int(tipo)) + QStringLiteral(", DataHoraCupom = ")
             + DataHoraCupom.toString(Qt::ISODate) + QStringLiteral(", Valor = '") + Valor + QStringLiteral("', FIN_CODIGO = ")
             + QString::number(FIN_CODIGO) + QStringLiteral(", NumCupom = '") + NumCupom + QStringLiteral("' )"));
    if (!bCarregouDll) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível iniciar a Transação TEF porque o SiTef não está instalado nesse PDV."),
                             false, true, true, AutoAtendimento);
        logSiTef(nome + QStringLiteral(", Não carregou a DLL, Result = False"));
        return false;
    }
    // The sale's first card makes the dialog of this sale's screen; a further card of the same sale
    // goes on in the dialog its first one holds.
    bAutoAtendimento = AutoAtendimento;
    if (aDadosTef.empty())
        liberarDialogo();
    if (!dialogo()) {
        Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(kSemTela), false, true, true, AutoAtendimento);
        logSiTef(nome + QStringLiteral(", sem tela de operação, Result = False"));
        return false;
    }
    int funcao = 0;
    // Credit starts function 3, debit and voucher function 2. Any other type is refused here,
    // before the journal or the library is involved.
    if (tipo == Untmd::trCartaoCredito)
        funcao = 3;
    else if (tipo == Untmd::trCartaoDebito || tipo == Untmd::trCartaoVoucher)
        funcao = 2;
    else {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Finalizador sem \"Tipo de Cartão\" definido para transação TEF."));
        return false;
    }
    r = RetornoSiTef();
    QString cupom = NumCupom;
    // In self-service with iECF equal to 1 the number sent is one lower: "000124" becomes "123". A
    // blank number is left alone and turns into "000000" below.
    if (AutoAtendimento && ModuloExiste() && MDIdentity->iECF == 1 && !NumCupom.trimmed().isEmpty())
        cupom = QString::number(NumCupom.trimmed().toLongLong() - 1);
    cupom = cupom.trimmed().isEmpty() ? QStringLiteral("000000") : cupom.left(6);
    // Number, date and time identify the coupon to the library. They are kept in the object
    // because confirming and undoing must repeat them exactly.
    Cupom = cupom;
    DataCupom = DataHoraCupom.toString(QStringLiteral("yyyyMMdd"));
    HorarioCupom = DataHoraCupom.toString(QStringLiteral("HHmmss"));
    const bool homologacao = ModuloExiste() && MDConfigFiscal->gb_SISTHMLGTEF;
    const QString restricoes = Restricoes(completo, homologacao, ModuloExiste() && MDIdentity->bTEF_TRABCARTAODIGITADO, trabalhaCieloPremia());
    bool okV = false;
    const Currency valor = Currency::fromString(Valor, &okV);
    int id = 0;
    // The row must exist before the library can charge the card, so that a fall in between leaves
    // something for AcertarPendentesSiTef to find. Without the row the payment is not started. An
    // amount that does not parse is recorded as zero.
    if (!TransacoesTef::Registrar(TransacoesTef::Cliente::SiTef, iVEN_CONTROLE, FIN_CODIGO, int(tipo), okV ? valor : Currency(), Cupom,
                                  DataCupom, HorarioCupom, id)) {
        logSiTef(nome + QStringLiteral(", não registrou a transação, Result = False"));
        return false;
    }
    bIniciou = true;
    Untfuncoes::Mensagem(QString(), QString(), false, false, false);
    bloquearSiTef(true);
    m_dialogo->Exibir();
    (void)BuscaPinPad();
    QMap<QString, QString> dados;
    QString comprovante;
    // Both kinds of failure end in the handler below: exceptions carrying a text for the operator,
    // and a status other than 0, thrown as "NAOTRATAR", which is logged but not shown as a
    // message.
    try {
        PontoQueda::Marcar("sitef.inicio");
        const int res = LoopFuncao(funcao, Valor, Cupom, DataCupom, HorarioCupom, ModuloExiste() ? MDIdentity->sUSU_NOME : QString(),
                                   restricoes, dados, comprovante);
        PontoQueda::Marcar("sitef.resposta");
        if (res != 0)
            throw std::runtime_error("NAOTRATAR");
    } catch (const std::exception &e) {
        bIniciou = false;
        const QString msg = QString::fromStdString(e.what());
        logSiTef(nome + QStringLiteral(" , Except = ") + msg + QStringLiteral(", Resut = False"));
        // a refused start left nothing pending; a loop that ended early neither
        if (!TransacoesTef::Mudar(id, TransacoesTef::kDesfeita))
            logSiTef(nome + QStringLiteral(", recusa não registrada"));
        // Input is released before the refusal is shown. The dialog stays in place, and a new
        // first card replaces it.
        bloquearSiTef(false);
        if (msg != QLatin1String("NAOTRATAR"))
            m_dialogo->ExibirMensagem(msg, true, true);
        return false;
    }
    r.Data = dados.value(QStringLiteral("Data"));
    r.NSU = dados.value(QStringLiteral("NSU"));
    r.Autorizacao = dados.value(QStringLiteral("Autorizacao"));
    bool okS = false;
    // The amount is kept as digits of cents: 25,50 is formatted and loses its comma, giving
    // "2550". A missing or unreadable amount becomes "000".
    const Currency saque = Currency::fromString(dados.value(QStringLiteral("Saque")), &okS);
    r.Saque = (okS ? saque : Currency()).format(QStringLiteral("0.00")).remove(QLatin1Char(','));
    r.Bandeira = dados.value(QStringLiteral("Bandeira"));
    // An absent discount becomes "0" so that the calculation below always has a number.
    r.Desconto = dados.value(QStringLiteral("Desconto")).isEmpty() ? QStringLiteral("0") : dados.value(QStringLiteral("Desconto"));
    r.Administradora = dados.value(QStringLiteral("Instituicao"));
    // Up to 20 characters of the NSU go into the journal, while the list entry below keeps 10. If
    // this change fails, a later start could not tell that the card was approved, which is why the
    // payment is undone on the spot.
    if (!TransacoesTef::Mudar(id, TransacoesTef::kAprovada, r.NSU.left(20))) {
        // not recorded as approved: undone now rather than left pending
        f->FinalizaTransacaoSiTefInterativo(0, BufferSiTef(6, Cupom).p(), BufferSiTef(8, DataCupom).p(), BufferSiTef(6, HorarioCupom).p());
        (void)TransacoesTef::Mudar(id, TransacoesTef::kDesfeita);
        bIniciou = false;
        mostrarErro(QStringLiteral("A transação TEF não pôde ser registrada e foi desfeita."));
        return false;
    }
    PontoQueda::Marcar("sitef.aprovada");
    Untmd::TDados d;
    // Discount and withdrawal arrive in cents, and raw units have four decimals, hence the factor
    // 100. With a value of 100,00, a discount of "150" and a withdrawal of "2550", the amount kept
    // is 100,00 - 1,50 + 25,50 = 124,00.
    const Currency desconto = Currency::fromRaw(r.Desconto.trimmed().toLongLong() * 100);
    d.fValor = ((okV ? valor : Currency()) - desconto + Currency::fromRaw(r.Saque.toLongLong() * 100)).toString(2);
    d.fFIN_CODIGO = FIN_CODIGO;
    d.fTipoTransacao = tipo;
    d.ViasTef = comprovante;
    d.fNSU = r.NSU.left(10).toLatin1();
    // Pushed together with the journal number below. The two lists share their positions, so one
    // must not grow without the other.
    aDadosTef.push_back(d);
    aIdJournal.push_back(id);
    iFIN_CODIGO = FIN_CODIGO;
    logSiTef(nome + QStringLiteral("  Result = True  ( Valor = '") + d.fValor + QStringLiteral("', Data = '") + r.Data + QStringLiteral("', NSU = '")
             + r.NSU + QStringLiteral("', Autorizacao = '") + r.Autorizacao + QStringLiteral("', Saque = '") + r.Saque
             + QStringLiteral("', Bandeira = '") + r.Bandeira + QStringLiteral("', Desconto = '") + r.Desconto
             + QStringLiteral("', Administradora = '") + r.Administradora + QStringLiteral("' )"));
    return true;
}

// Differs from the simple start only in the flag that selects the longer restriction list.
bool TDadosSiTef::IniciarSiTefCompleto(Untmd::TTransacao TipoTransacao, const QString &Valor, const QString &NumCupom,
                                       const QDateTime &DataHoraCupom, bool AutoAtendimento, int FIN_CODIGO, RetornoSiTef &r)
{
    return iniciar(QStringLiteral("IniciarSiTefCompleto"), true, TipoTransacao, Valor, NumCupom, DataHoraCupom, AutoAtendimento, FIN_CODIGO, r);
}

bool TDadosSiTef::IniciarSiTefSimples(Untmd::TTransacao TipoTransacao, const QString &Valor, const QString &NumCupom,
                                      const QDateTime &DataHoraCupom, bool AutoAtendimento, int FIN_CODIGO, RetornoSiTef &r)
{
    return iniciar(QStringLiteral("IniciarSiTefSimples"), false, TipoTransacao, Valor, NumCupom, DataHoraCupom, AutoAtendimento, FIN_CODIGO, r);
}

// Confirms the coupon in three steps: every row is marked as being confirmed, the library is told
// once for the whole coupon, and the rows are marked as confirmed. A fall between the steps leaves
// rows that AcertarPendentesSiTef confirms again if the sale is stored. Without the library there
// is nothing to do and the result is true.
bool TDadosSiTef::ConfirmarSiTef()
{
    logSiTef(QStringLiteral("ConfirmarSiTef ( )"));
    bool ok = true;
    if (bCarregouDll) {
        for (int id : aIdJournal)
            if (!TransacoesTef::Mudar(id, TransacoesTef::kConfirmando))
                ok = false;
        // If one row could not be marked, the library is not asked at all and the result is false.
        if (ok) {
            PontoQueda::Marcar("sitef.confirmacao");
            BufferSiTef c(6, Cupom), d(8, DataCupom), h(6, HorarioCupom);
            f->FinalizaTransacaoSiTefInterativo(1, c.p(), d.p(), h.p());
            PontoQueda::Marcar("sitef.confirmada");
            // A failure here also returns false, although the library has already been told to
            // confirm.
            for (int id : aIdJournal)
                if (!TransacoesTef::Mudar(id, TransacoesTef::kConfirmada))
                    ok = false;
        }
    }
    logSiTef(QStringLiteral("ConfirmarSiTef ( Result = ") + (ok ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char(')'));
    // Done on failure too: the dialog goes and input is released. The lists are not cleared here,
    // unlike in FinalizarSiTef.
    bIniciou = false;
    liberarDialogo(); // the sale's payments are settled
    bloquearSiTef(false);
    return ok;
}

// Asks the library how many transactions are pending for the current date and coupon. Note the
// order, date before coupon, the reverse of the finishing call. Without the function the answer is
// 0.
int TDadosSiTef::QtdeTransacoesPendentes()
{
    if (!bCarregouDll || !f->ObtemQuantidadeTransacoesPendentes)
        return 0;
    BufferSiTef d(8, DataCupom), c(20, Cupom);
    return f->ObtemQuantidadeTransacoesPendentes(d.p(), c.p());
}

// Undoes whatever of the sale was not confirmed, with the same order as a confirmation: journal,
// library, journal. It works on all rows of this client in the given states, not just those in
// aIdJournal.
bool TDadosSiTef::FinalizarSiTef()
{
    logSiTef(QStringLiteral("FinalizarSiTef ( )"));
    bool ok = true;
    if (bCarregouDll) {
        // the journal's rows not confirmed are undone
        if (!TransacoesTef::MudarTodas(TransacoesTef::Cliente::SiTef, QStringLiteral("IA"), TransacoesTef::kDesfazendo))
            ok = false;
        // The undo is sent only when the library itself reports something pending for this coupon.
        // It is sent even if the journal change above failed, in which case the result is still
        // false.
        if (QtdeTransacoesPendentes() > 0) {
            BufferSiTef c(6, Cupom), d(8, DataCupom), h(6, HorarioCupom);
            f->FinalizaTransacaoSiTefInterativo(0, c.p(), d.p(), h.p());
        }
        // The filter repeats the letters of the first change, so a row that one did not move is
        // still closed here.
        if (!TransacoesTef::MudarTodas(TransacoesTef::Cliente::SiTef, QStringLiteral("IAU"), TransacoesTef::kDesfeita))
            ok = false;
    }
    logSiTef(QStringLiteral("FinalizarSiTef ( Result = ") + (ok ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char(')'));
    bIniciou = false;
    aDadosTef.clear();
    aIdJournal.clear();
    liberarDialogo(); // the sale's payments are settled
    bloquearSiTef(false);
    return ok;
}

// Opens the library's administrative function, prints the receipt it yields and confirms it. It
// overwrites the coupon number, date and time kept in the object, so a sale that still has to
// settle its own coupon needs them restored through CarregarCupom.
void TDadosSiTef::Administrativo()
{
    if (!bCarregouDll) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível iniciar a Transação TEF porque o SiTef não está instalado nesse PDV."));
        return;
    }
    // A dialog made for this use goes with it; one a sale's payment holds stays with the sale.
    const bool dialogoProprio = !m_dialogo;
    if (!dialogo()) {
        Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(kSemTela));
        return;
    }
    bloquearSiTef(true);
    m_dialogo->Exibir();
    const QDateTime agora = QDateTime::currentDateTime();
    Cupom = QStringLiteral("000000");
    DataCupom = agora.toString(QStringLiteral("yyyyMMdd"));
    HorarioCupom = agora.toString(QStringLiteral("HHmmss"));
    QMap<QString, QString> dados;
    QString comprovante;
    try {
        // No amount, operator or restrictions are passed. A status other than 0 leaves through the
        // handler without a message, and neither printing nor confirming takes place.
        if (LoopFuncao(110, QString(), Cupom, DataCupom, HorarioCupom, QString(), QString(), dados, comprovante) != 0)
            throw std::runtime_error("NAOTRATAR");
        if (!comprovante.isEmpty()) {
            const bool nfce = ModuloExiste() && MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
            // The receipt printer is used for NFC-e terminals, without the main module, or with no
            // fiscal printer configured; otherwise the fiscal printer.
            const bool impresso = (nfce || !ModuloExiste() || MDIdentity->iECF <= 0) ? ImprimirNaoFiscal(comprovante) : ImprimirFiscal(comprovante);
            if (!impresso)
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Transação TEF efetuada. Favor reimprimir último cupom. NSU: ") + dados.value(QStringLiteral("NSU")));
        }
        BufferSiTef c(6, Cupom), d(8, DataCupom), h(6, HorarioCupom);
        // Confirmed whether or not the receipt printed: after a printing failure the operator has
        // been told the NSU and can reprint it.
        f->FinalizaTransacaoSiTefInterativo(1, c.p(), d.p(), h.p());
    } catch (const std::exception &e) {
        if (QString::fromStdString(e.what()) != QLatin1String("NAOTRATAR"))
            mostrarErro(QString::fromStdString(e.what()));
    }
    // Destroys the dialog only if this method made it. A sale's dialog is merely hidden, so its
    // next card can go on using it.
    if (dialogoProprio)
        liberarDialogo();
    else if (m_dialogo)
        m_dialogo->Ocultar();
    bloquearSiTef(false);
}

// Runs the library's function 772 with the current date and time. These stay in local values, so
// the coupon kept for a running sale is not disturbed. The status is ignored; only a refused start
// or a missing dialog produces a message.
void TDadosSiTef::CargaPinPad(bool AutoAtendimento)
{
    if (!bCarregouDll) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível iniciar a Transação TEF porque o SiTef não está instalado nesse PDV."),
                             false, true, true, AutoAtendimento);
        return;
    }
    const bool dialogoProprio = !m_dialogo;
    if (!dialogo()) {
        Untfuncoes::Mensagem(kAtencao, QString::fromUtf8(kSemTela), false, true, true, AutoAtendimento);
        return;
    }
    bloquearSiTef(true);
    m_dialogo->Exibir();
    (void)BuscaPinPad();
    const QDateTime agora = QDateTime::currentDateTime();
    QMap<QString, QString> dados;
    QString comprovante;
    try {
        (void)LoopFuncao(772, QString(), QStringLiteral("0"), agora.toString(QStringLiteral("yyyyMMdd")), agora.toString(QStringLiteral("HHmmss")),
                         QString(), QString(), dados, comprovante);
    } catch (const std::exception &e) {
        mostrarErro(QString::fromStdString(e.what()));
    }
    if (dialogoProprio)
        liberarDialogo();
    else if (m_dialogo)
        m_dialogo->Ocultar();
    bloquearSiTef(false);
}

// The tests run from left to right, so an absent library or function gives false without a call.
// Only an answer of 1 counts as present.
bool TDadosSiTef::BuscaPinPad()
{
    return bCarregouDll && f->VerificaPresencaPinPad && f->VerificaPresencaPinPad() == 1;
}

// Restores the identity that confirming, undoing and the pending count use. The number is stored
// as given, without the cut to six characters or the "000000" that iniciar applies.
void TDadosSiTef::CarregarCupom(const QString &COOCupom, const QDateTime &DataHoraCupom)
{
    Cupom = COOCupom;
    DataCupom = DataHoraCupom.toString(QStringLiteral("yyyyMMdd"));
    HorarioCupom = DataHoraCupom.toString(QStringLiteral("HHmmss"));
}

// Changes the code for the latest approved card as well; earlier cards of the sale keep theirs.
void TDadosSiTef::AlterarFinalizador(int CodFinalizador)
{
    iFIN_CODIGO = CodFinalizador;
    if (!aDadosTef.empty())
        aDadosTef.back().fFIN_CODIGO = CodFinalizador;
}

// Settles a coupon given by the caller, leaving the object's own coupon, lists and dialog alone.
// It does not write the journal: the caller has to do so before and after, as
// AcertarPendentesSiTef does.
void TDadosSiTef::FinalizaTransacaoCupom(bool Confirma, const QString &COO, const QString &Data, const QString &Hora)
{
    if (!bCarregouDll)
        return;
    BufferSiTef c(6, COO), d(8, Data), h(6, Hora);
    f->FinalizaTransacaoSiTefInterativo(Confirma ? 1 : 0, c.p(), d.p(), h.p());
}

// Shows one message for each approved card still in the list, so a sale paid with two cards gives
// two NSUs to reprint.
void TDadosSiTef::MensagemQuedaSiTef()
{
    for (const Untmd::TDados &d : aDadosTef)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Transação TEF efetuada. Favor reimprimir o último cupom. NSU:") + QString::fromLatin1(d.fNSU)
                                           + QLatin1Char('.'));
}

// Asks a yes or no question on the PIN pad, cut to 32 characters. An absent library or function
// and every answer other than 1 count as no.
bool TDadosSiTef::TransEsp_Confirmar(const QString &sMensagem)
{
    if (!bCarregouDll || !f->LeSimNaoPinPad)
        return false;
    bloquearSiTef(true);
    BufferSiTef b(32, sMensagem.left(32));
    const int r = f->LeSimNaoPinPad(b.p());
    bloquearSiTef(false);
    return r == 1;
}

bool TDadosSiTef::TransEsp_SolicitarCPFCNPJ(bool, QString &DadosCapturados)
{
    if (!bCarregouDll || !f->ObtemDadoPinPadDiretoEx)
        return false;
    bloquearSiTef(true);
    // the access key and the maker's CNPJ the library asks of the program
    static const QString kChave = QString(280, QLatin1Char('A'));
    static const QString kCnpjFabricante = QStringLiteral("00.000.000/0001-91");
    // The request has fixed widths: a prefix of 6 characters, the prompt padded to 32 and the
    // confirmation padded to 16, 54 in all. A longer prompt would shift what follows, because
    // leftJustified pads but does not cut.
    BufferSiTef chave(280, kChave), id(18, kCnpjFabricante),
        pedido(56, QStringLiteral("011111") + QStringLiteral("INFORME O CPF").leftJustified(32, QLatin1Char(' '))
                       + QStringLiteral("CONFIRMA CPF?").leftJustified(16, QLatin1Char(' '))),
        resposta(38);
    const int r = f->ObtemDadoPinPadDiretoEx(chave.p(), id.p(), pedido.p(), resposta.p());
    if (r == 0) {
        // The answer carries its own length at indexes 1 and 2, and the data is read from index 4:
        // a length of "11" takes eleven characters. On failure DadosCapturados keeps what the
        // caller had in it.
        const QString t = resposta.texto();
        DadosCapturados = t.mid(4, t.mid(1, 2).toInt());
    }
    bloquearSiTef(false);
    return r == 0;
}

namespace Untsitef {

// Settles the rows an interrupted run left behind. Having nothing pending returns true without
// loading the library. False means that the journal could not be read or changed, or that the
// library is absent.
bool AcertarPendentesSiTef(TMDCore &md)
{
    Q_UNUSED(md);
    QList<TransacoesTef::Transacao> pendentes;
    if (!TransacoesTef::Pendentes(TransacoesTef::Cliente::SiTef, pendentes))
        return false;
    if (pendentes.isEmpty())
        return true;
    // Owns a client made just for this work, which is destroyed on return and clears DadosSiTef
    // with it. An existing client is used as it is and stays alive.
    std::unique_ptr<TDadosSiTef> proprio;
    TDadosSiTef *c = DadosSiTef;
    if (!c) {
        proprio = std::make_unique<TDadosSiTef>(true, false, QStringLiteral("N"), 0, false);
        c = proprio.get();
    }
    if (!c->VerificarDll()) {
        logSiTef(QStringLiteral("AcertarPendentesSiTef: biblioteca ausente; transações pendentes ficam para o próximo início."));
        return false;
    }
    bool ok = true, desfez = false;
    // one coupon at a time: confirmed when its sale was stored, else undone
    for (const TransacoesTef::Transacao &t : pendentes) {
        // Both conditions must hold: the card was approved or its confirmation had begun, and the
        // sale is stored. A row only started is undone even with a stored sale, and homologation
        // mode undoes every row.
        const bool confirmar = (t.Estado == TransacoesTef::kAprovada || t.Estado == TransacoesTef::kConfirmando) && t.VendaGravada
                               && !MDConfigFiscal->gb_SISTHMLGTEF;
        logSiTef(QStringLiteral("AcertarPendentesSiTef: transação ") + QString::number(t.TTR_ID) + QStringLiteral(" NSU ") + t.NSU
                 + (confirmar ? QStringLiteral(" confirmada (venda gravada)") : QStringLiteral(" desfeita (venda não gravada)")));
        // The intention is recorded first. If that fails, the library is not asked, and the row
        // keeps its state for a later start while the remaining rows are still handled.
        if (!TransacoesTef::Mudar(t.TTR_ID, confirmar ? TransacoesTef::kConfirmando : TransacoesTef::kDesfazendo)) {
            ok = false;
            continue;
        }
        c->FinalizaTransacaoCupom(confirmar, t.COO, t.DataCupom, t.HoraCupom);
        // A failure here only affects the result. The row stays marked as in progress, so the next
        // start sends the same request again.
        if (!TransacoesTef::Mudar(t.TTR_ID, confirmar ? TransacoesTef::kConfirmada : TransacoesTef::kDesfeita))
            ok = false;
        desfez = desfez || !confirmar;
    }
    // A card whose sale did not stand was undone: the operator keeps the coupon it printed.
    if (desfez)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Última transação TEF não foi efetuada. Favor reter o cupom."));
    return ok;
}

} // namespace Untsitef
