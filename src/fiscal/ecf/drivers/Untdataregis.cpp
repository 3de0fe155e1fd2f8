// The command interface of the Dataregis driver: binding, channel, working buffers, the return
// analysis, the register readers and the commands that follow the common steps.
#include "fiscal/ecf/drivers/Untdataregis.h"

#include "core/TMDIdentity.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/DriverComum.h"

#include <QDate>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace Untdataregis {

using namespace DriverComum;

// These globals carry the state of the driver between calls, without a lock, so the functions here
// must not run from two threads at once. A negative CanalSerial means that no channel is open;
// Dre_IniciaDriver sets it.
int CanalSerial = -1;
// Ret1 is the result of the last execute, negative when the command could not be sent. Ret2 is the
// library's error code, where a value above zero means an error. The next command overwrites both,
// so a caller reads them straight after its own call.
int Ret1 = 1, Ret2 = 0;
// Written by Dre_LeMeioPagamento on success and left alone on failure, so after a false it still
// holds an older answer.
QString RetornoString;
// Emptied at the start of each command. Memoria1 then takes an answer or error name, Memoria3 the
// listed parameters; Dre_LeIndicador uses Memoria2 and Memoria3 for the two forms of an indicator.
QByteArray Memoria1, Memoria2, Memoria3;

namespace {

// The names that fn and textoDe ask for are all in this list; a new call to the library needs its
// name added here too.
const char *const kEntradas[] = {
    "DLLG2_IniciaDriver", "DLLG2_EncerraDriver", "DLLG2_DefineTimeout", "DLLG2_SetaArquivoLog", "DLLG2_LimpaParams",
    "DLLG2_AdicionaParam", "DLLG2_ListaParams", "DLLG2_ExecutaComando", "DLLG2_ObtemCodErro", "DLLG2_ObtemNomeErro",
    "DLLG2_ObtemCircunstancia", "DLLG2_ObtemRetornos",
};

constexpr int kTamanho = 1024; // the last-reduction record is the longest answer (436)

Biblioteca &Dll()
{
    // A local static is built on first use, so it does not depend on the order in which globals of
    // other units are initialised.
    static Biblioteca b(QStringLiteral("DLLG2.DLL"), QStringLiteral("DLLG2"));
    return b;
}

// The library keeps its own log: a missing entry is logged nowhere else.
void *entrada(const char *nome)
{
    // The loader is passed as a callback, so CarregarBiblioteca has to keep a signature that
    // EntradaSobDemanda accepts.
    return EntradaSobDemanda(Dll(), &CarregarBiblioteca, nome, QString(), QString());
}

// The cast checks nothing: the type written at the call must match the library's function exactly,
// or the call corrupts its arguments. The callers also test the pointer before they use it.
template <typename F>
F fn(const char *nome)
{
    return reinterpret_cast<F>(entrada(nome));
}

// Has to run before the parameters of a new command are added: adicionar skips empty values, so a
// parameter left from the command before would not be replaced.
void limparParams(int canal)
{
    if (auto f = fn<int (*)(int)>("DLLG2_LimpaParams"))
        f(canal);
}

// Every value travels as text, and `tipo` tells the library what kind of value that text stands
// for.
void adicionar(int canal, const char *nome, const QString &valor, int tipo)
{
    // This is how a caller leaves out an optional parameter. The text "0" is not empty, so it is
    // sent.
    if (valor.isEmpty())
        return; // the library applies its own default
    if (auto f = fn<int (*)(int, const char *, const char *, int)>("DLLG2_AdicionaParam")) {
        // The named array keeps the bytes alive until the call returns.
        const QByteArray v = valor.toLatin1();
        f(canal, nome, v.constData(), tipo);
    }
}

// Answers -1 when the entry is missing, which callers treat like a command that could not be sent.
int executarComando(int canal, const char *comando)
{
    auto f = fn<int (*)(int, const char *)>("DLLG2_ExecutaComando");
    return f ? f(canal, comando) : -1;
}

// A missing entry reads as 0, that is, no error. The failure still shows, because executarComando
// has then normally answered a negative value, which is tested as well.
int codErro(int canal)
{
    auto f = fn<int (*)(int)>("DLLG2_ObtemCodErro");
    return f ? f(canal) : 0;
}

// A text the library writes into a buffer of the working size.
QString textoDe(const char *funcao, int canal)
{
    // One byte more than the size told to the library, so a zero remains at the end even when the
    // answer fills all 1024 bytes. If the entry is missing the buffer stays all zeros.
    QByteArray b(kTamanho + 1, '\0');
    if (auto f = fn<int (*)(int, char *, int)>(funcao))
        f(canal, b.data(), kTamanho);
    return Buffer(b);
}

using Parametro = std::tuple<const char *, QString, int>;

// The common steps: clear, add the non-empty parameters, execute; answers the analysis in mode 1.
bool comando(int canal, const char *nome, const std::vector<Parametro> &params, int modo = 1, bool exibir = true)
{
    // The order matters: buffers and old parameters go first, then the new parameters, then the
    // execute. The error code is read last, inside Dre_AnalisarRetorno, because it belongs to the
    // command that has just run.
    Dre_AuxLimpaMemoria();
    limparParams(canal);
    for (const auto &[n, v, t] : params)
        adicionar(canal, n, v, t);
    Ret1 = executarComando(canal, nome);
    return Dre_AnalisarRetorno(Ret1, modo, exibir);
}

// A reader: the command with its one parameter; the answer cut after `campo` by `corte`, or the
// error's name.
QString ler(int canal, const char *cmd, const char *param, const QString &nome, const std::function<QString(const QString &)> &corte,
            bool nomeErro = true)
{
    // Readers skip Dre_AnalisarRetorno, so they show no message. Because an error name comes back
    // in the same string as a value, a caller tells them apart by Ret1 below zero or Ret2 above
    // zero.
    Dre_AuxLimpaMemoria();
    limparParams(canal);
    // Dre_LeImpressao passes a null `param`, since its command takes no parameter; `nome` is then
    // ignored.
    if (param)
        adicionar(canal, param, nome, PARAMETRO_STRING);
    Ret1 = executarComando(canal, cmd);
    Ret2 = codErro(canal);
    // Both tests are needed: Ret1 says whether the command went out, Ret2 whether it was accepted.
    // `corte` does not run on a failure, so any side effect it has is skipped too.
    if (Ret1 >= 0 && Ret2 <= 0)
        return corte(textoDe("DLLG2_ObtemRetornos", canal));
    return nomeErro ? textoDe("DLLG2_ObtemNomeErro", canal) : QString();
}

// Takes an unquoted value, which ends at the first blank or at the end of the text. With the field
// "ValorInteiro=", the answer "ValorInteiro=42 X" gives "42". A field that is not found gives an
// empty string.
QString depois(const QString &resposta, const QString &campo)
{
    const int i = resposta.indexOf(campo);
    if (i < 0)
        return {};
    QString v = resposta.mid(i + campo.size());
    const int blank = v.indexOf(QLatin1Char(' '));
    return blank < 0 ? v : v.left(blank);
}

// Takes a value enclosed in `marca`, so blanks inside it survive, unlike in depois. With the field
// ValorTexto= and a double quote as mark, ValorTexto="A B" gives A B.
QString entre(const QString &resposta, const QString &campo, QChar marca)
{
    const int i = resposta.indexOf(campo + marca);
    if (i < 0)
        return {};
    // Skips the field name and the opening mark. ValorTexto= has 11 characters, so if it stands at
    // position 0 the value starts at 12.
    const int inicio = i + campo.size() + 1;
    const int fim = resposta.indexOf(marca, inicio);
    // Without a closing mark the length is -1, which makes mid() take everything up to the end.
    return resposta.mid(inicio, fim < 0 ? -1 : fim - inicio);
}

} // namespace

// The count comes from the array itself, so a name added to kEntradas is picked up without another
// change.
bool CarregarBiblioteca(const QString &pastaPrograma)
{
    return Dll().Carregar(pastaPrograma, kEntradas, int(std::size(kEntradas)));
}

// Does more than erase: it brings the three buffers back to full size. Dre_LeIndicador and
// oferecido replace buffers with short texts, and the library later writes up to 1023 bytes
// straight into Memoria3. Without this call first, that write would run past the end of a short
// buffer.
void Dre_AuxLimpaMemoria()
{
    Memoria1 = QByteArray(kTamanho, '\0');
    Memoria2 = QByteArray(kTamanho, '\0');
    Memoria3 = QByteArray(kTamanho, '\0');
}

// Builds the port name from the number, so 3 becomes "COM3", and uses 8 as the timeout.
bool Dre_AbrirPorta(qint16 iPorta)
{
    return Dre_IniciaDriver(QStringLiteral("COM%1").arg(iPorta), 8);
}

bool Dre_IniciaDriver(const QString &sPorta, int iTimeOut)
{
    // Puts the results back to their starting values, so that nothing from an earlier session is
    // read as the outcome of this one.
    Ret1 = 1;
    Ret2 = 0;
    auto inicia = fn<int (*)(const char *)>("DLLG2_IniciaDriver");
    const QByteArray porta = sPorta.toLatin1();
    // The library's answer is the channel number that the later calls need. A missing entry gives
    // -1, the same mark as a port that did not open.
    CanalSerial = inicia ? inicia(porta.constData()) : -1;
    if (CanalSerial < 0) {
        Liberar();
        CaixaErroTitulo(QStringLiteral("Erro de Porta"), QStringLiteral("Erro na inicialização da porta ") + sPorta);
    }
    Dre_AuxLimpaMemoria();
    limparParams(CanalSerial);
    if (auto log = fn<int (*)(const char *)>("DLLG2_SetaArquivoLog")) {
        // The name holds day, month and two-digit year, so it changes from day to day. It is
        // chosen when the driver starts; a session that runs past midnight is not given a new name
        // here.
        const QByteArray nome = (QStringLiteral("DataRegis_") + QDate::currentDate().toString(QStringLiteral("ddMMyy"))
                                 + QStringLiteral(".LOG")).toLatin1();
        log(nome.constData());
    }
    Dre_AuxLimpaMemoria();
    limparParams(CanalSerial);
    if (auto t = fn<int (*)(int, int)>("DLLG2_DefineTimeout"))
        t(CanalSerial, iTimeOut);
    // Read straight after the timeout call, so that the code reflects that step.
    Ret2 = codErro(CanalSerial);
    if (Ret2 > 0) {
        CaixaErroTitulo(QStringLiteral("Erro de ECF"), QStringLiteral("Erro na definição do TimeOut para a impressora."));
        return false;
    }
    return true;
}

bool Dre_FecharPorta()
{
    return Dre_EncerraDriver();
}

// Success depends on Ret1 alone; Ret2 is not refreshed here. A missing entry counts as a failure
// and shows the same message.
bool Dre_EncerraDriver()
{
    auto f = fn<int (*)(int)>("DLLG2_EncerraDriver");
    Ret1 = f ? f(CanalSerial) : -1;
    if (Ret1 >= 0)
        return true;
    CaixaErroTitulo(QStringLiteral("Erro de Porta"), QStringLiteral("Erro na comunicação com a porta do ECF."));
    return false;
}

// Turns the outcome of a command into true or false and, if needed, a message. The error code and
// its texts are read from CanalSerial, not from a channel passed in, so the command must have run
// on that same channel for the answer to fit.
bool Dre_AnalisarRetorno(int iRetorno, int iModo, bool bExibirMsg)
{
    bool resultado = false;
    QString mensagem;
    // On this path Ret2 is not updated and keeps the value of an earlier command, so a caller
    // should look at Ret1 to recognise a failed send.
    if (iRetorno < 0) {
        mensagem = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.\rImpressora desligada ou off-line.");
    } else {
        Ret2 = codErro(CanalSerial);
        if (Ret2 <= 0) {
            resultado = true;
            // Liberar runs on success and also before a message is shown. The one path without it
            // is an error that the mode keeps silent.
            Liberar();
        } else if (Ret2 == 11010 || iModo == 1) {
            // The number is filled in before the library's texts are joined on, so a percent sign
            // in those texts cannot be taken for a placeholder.
            mensagem = QStringLiteral("Erro: %1 - ").arg(Ret2) + textoDe("DLLG2_ObtemNomeErro", CanalSerial)
                       + QStringLiteral("\r\rMotivo: ") + textoDe("DLLG2_ObtemCircunstancia", CanalSerial);
        }
    }
    if (!mensagem.isEmpty()) {
        Liberar();
        // bExibirMsg suppresses the box alone; the result is the same either way.
        if (bExibirMsg)
            CaixaErro(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r") + mensagem);
    }
    return resultado;
}

QString Dre_PathRetorno()
{
    // Ends in a separator, so a file name can be appended directly.
    return QStringLiteral("C:\\");
}

// ---- readers ----

QString Dre_LeInteiro(int iCanal, const QString &sNome)
{
    return ler(iCanal, "LeInteiro", "NomeInteiro", sNome, [](const QString &r) { return depois(r, QStringLiteral("ValorInteiro=")); });
}

QString Dre_LeTexto(int iCanal, const QString &sNome)
{
    return ler(iCanal, "LeTexto", "NomeTexto", sNome, [](const QString &r) { return entre(r, QStringLiteral("ValorTexto="), QLatin1Char('"')); });
}

// Removes the thousands points and keeps the decimal comma: "1.234,56" becomes "1234,56". The
// result still needs a conversion that understands a comma. On an error the text is the library's
// error name, with its points left in.
QString Dre_LeMoeda(int iCanal, const QString &sNome)
{
    return ler(iCanal, "LeMoeda", "NomeDadoMonetario", sNome,
               [](const QString &r) { return depois(r, QStringLiteral("ValorMoeda=")).remove(QLatin1Char('.')); });
}

// The one reader that answers an empty string on an error instead of the error's name, so a
// failure cannot be mistaken for date text.
QString Dre_LeData(int iCanal, const QString &sNome)
{
    return ler(iCanal, "LeData", "NomeData", sNome, [](const QString &r) { return entre(r, QStringLiteral("ValorData="), QLatin1Char('#')); },
               false);
}

QString Dre_LeHora(int iCanal, const QString &sNome)
{
    return ler(iCanal, "LeHora", "NomeHora", sNome, [](const QString &r) { return entre(r, QStringLiteral("ValorHora="), QLatin1Char('#')); });
}

// Besides its answer it leaves the numeric form in Memoria2 and the text form in Memoria3. They
// last until the next command empties the buffers, so copy them first. On an error the cut does
// not run, both buffers stay zeroed and the error's name is returned.
QString Dre_LeIndicador(int iCanal, const QString &sNome)
{
    return ler(iCanal, "LeIndicador", "NomeIndicador", sNome, [](const QString &r) {
        const QString numero = depois(r, QStringLiteral("ValorNumericoIndicador="));
        Memoria2 = numero.toLatin1();
        Memoria3 = entre(r, QStringLiteral("ValorTextoIndicador="), QLatin1Char('"')).toLatin1();
        return numero.toInt() >= 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    });
}

QString Dre_LeImpressao(int iCanal)
{
    return ler(iCanal, "LeImpressao", nullptr, QString(), [](const QString &r) { return entre(r, QStringLiteral("TextoImpressao="), QLatin1Char('"')); });
}

// ---- commands ----

bool Dre_EmiteLeituraX(int iCanal, const QString &sDestino, const QString &sImprimeBitmap, const QString &sOperador)
{
    return comando(iCanal, "EmiteLeituraX", {{"Destino", sDestino, PARAMETRO_STRING}, {"ImprimeBitmap", sImprimeBitmap, PARAMETRO_INDICADOR},
                                             {"Operador", sOperador, PARAMETRO_STRING}});
}

// The order is address, identification, name. All three are plain strings, so the compiler does
// not notice a swap; Dre_IdentificaConsumidor has the same order.
bool Dre_AbreCupomFiscal(int iCanal, const QString &sEnderecoConsumidor, const QString &sIdConsumidor, const QString &sNomeConsumidor)
{
    return comando(iCanal, "AbreCupomFiscal", {{"EnderecoConsumidor", sEnderecoConsumidor, PARAMETRO_STRING},
                                               {"IdConsumidor", sIdConsumidor, PARAMETRO_STRING},
                                               {"NomeConsumidor", sNomeConsumidor, PARAMETRO_STRING}});
}

bool Dre_IdentificaConsumidor(int iCanal, const QString &sEnderecoConsumidor, const QString &sIdConsumidor, const QString &sNomeConsumidor)
{
    return comando(iCanal, "IdentificaConsumidor", {{"EnderecoConsumidor", sEnderecoConsumidor, PARAMETRO_STRING},
                                                    {"IdConsumidor", sIdConsumidor, PARAMETRO_STRING},
                                                    {"NomeConsumidor", sNomeConsumidor, PARAMETRO_STRING}});
}

// May send two commands: the sale, then a surcharge on it. If the second one fails the answer is
// false although the sale was already accepted, so false alone does not prove that the item was
// not registered.
bool Dre_VendeItem(int iCanal, const ItemDataregis &i)
{
    if (!comando(iCanal, "VendaDeItem",
                 {{"AliquotaICMS", i.AliquotaICMS, PARAMETRO_INDICADOR}, {"CodAliquota", i.CodAliquota, PARAMETRO_UINT},
                  {"CodDepartamento", i.CodDepartamento, PARAMETRO_UINT}, {"CodProduto", i.CodProduto, PARAMETRO_STRING},
                  {"NomeDepartamento", i.NomeDepartamento, PARAMETRO_STRING}, {"NomeProduto", i.NomeProduto, PARAMETRO_STRING},
                  {"PercentualAliquota", i.PercentualAliquota, PARAMETRO_MONEY}, {"PrecoUnitario", i.PrecoUnitario, PARAMETRO_MONEY},
                  {"Quantidade", i.Quantidade, PARAMETRO_MONEY}, {"Unidade", i.Unidade, PARAMETRO_STRING}}))
        return false;
    // Without a type or an amount there is no second command. The amount is compared as text with
    // "0", not as a number.
    if (i.TipoAcrescimo.isEmpty() || i.ValorAcrescimo.isEmpty() || i.ValorAcrescimo == QLatin1String("0"))
        return true;
    // The type "$" sends the amount as a value, any other type as a percentage: "$" with "1,50"
    // fills ValorAcrescimo, "%" with "10" fills ValorPercentual. The other one stays empty and is
    // therefore not sent.
    const bool valor = i.TipoAcrescimo == QLatin1String("$");
    // Item number and cancel flag are left empty, so the library's defaults decide which item is
    // meant.
    return Dre_AcresceItemFiscal(iCanal, QString(), QString(), valor ? i.ValorAcrescimo : QString(), valor ? QString() : i.ValorAcrescimo);
}

// Value and percentage are two ways to state the same surcharge; the caller fills one and leaves
// the other empty, as Dre_VendeItem does.
bool Dre_AcresceItemFiscal(int iCanal, const QString &sCancelar, const QString &sNumItem, const QString &sValorAcrescimo, const QString &sValorPercentual)
{
    return comando(iCanal, "AcresceItemFiscal", {{"Cancelar", sCancelar, PARAMETRO_INDICADOR}, {"NumItem", sNumItem, PARAMETRO_UINT},
                                                 {"ValorAcrescimo", sValorAcrescimo, PARAMETRO_MONEY},
                                                 {"ValorPercentual", sValorPercentual, PARAMETRO_MONEY}});
}

bool Dre_CancelaItemFiscal(int iCanal, const QString &sNumItem, const QString &sQuantidade)
{
    return comando(iCanal, "CancelaItemFiscal", {{"NumItem", sNumItem, PARAMETRO_UINT}, {"Quantidade", sQuantidade, PARAMETRO_MONEY}});
}

bool Dre_AcresceSubTotal(int iCanal, const QString &sCancelar, const QString &sValorAcrescimo, const QString &sValorPercentual)
{
    return comando(iCanal, "AcresceSubtotal", {{"Cancelar", sCancelar, PARAMETRO_INDICADOR},
                                               {"ValorAcrescimo", sValorAcrescimo, PARAMETRO_MONEY},
                                               {"ValorPercentual", sValorPercentual, PARAMETRO_MONEY}});
}

bool Dre_PagaCupom(int iCanal, const QString &sCodMeioPagamento, const QString &sNomeMeioPagamento, const QString &sTextoAdicional, const QString &sValor)
{
    return comando(iCanal, "PagaCupom", {{"CodMeioPagamento", sCodMeioPagamento, PARAMETRO_UINT},
                                         {"NomeMeioPagamento", sNomeMeioPagamento, PARAMETRO_STRING},
                                         {"TextoAdicional", sTextoAdicional, PARAMETRO_STRING}, {"Valor", sValor, PARAMETRO_MONEY}});
}

bool Dre_EncerraDocumento(int iCanal, const QString &sOperador, const QString &sTextoPromocional)
{
    return comando(iCanal, "EncerraDocumento", {{"Operador", sOperador, PARAMETRO_STRING},
                                                {"TextoPromocional", sTextoPromocional, PARAMETRO_STRING}});
}

bool Dre_AbreGaveta(int iCanal, const QString &sTempoAcionamentoGaveta)
{
    return comando(iCanal, "AbreGaveta", {{"TempoAcionamentoGaveta", sTempoAcionamentoGaveta, PARAMETRO_UINT}});
}

bool Dre_ImprimeTexto(int iCanal, const QString &sTextoLivre)
{
    return comando(iCanal, "ImprimeTexto", {{"TextoLivre", sTextoLivre, PARAMETRO_STRING}});
}

bool Dre_AbreGerencial(int iCanal, const QString &sCodGerencial, const QString &sNomeGerencial)
{
    return comando(iCanal, "AbreGerencial", {{"CodGerencial", sCodGerencial, PARAMETRO_UINT}, {"NomeGerencial", sNomeGerencial, PARAMETRO_STRING}});
}

bool Dre_EmiteReducaoZ(int iCanal, const QString &, const QString &sOperador)
{
    return comando(iCanal, "EmiteReducaoZ", {{"Operador", sOperador, PARAMETRO_STRING}});
}

// The final bound comes before the initial one, for dates as well as for reductions, and a swapped
// pair compiles without complaint. A range left empty is not sent, which lets a caller select by
// dates or by reductions.
bool Dre_EmiteLeituraMF(int iCanal, const QString &sDataFinal, const QString &sDataInicial, const QString &sDestino,
                        const QString &sLeituraSimplificada, const QString &sOperador, const QString &sReducaoFinal,
                        const QString &sReducaoInicial)
{
    return comando(iCanal, "EmiteLeituraMF",
                   {{"DataFinal", sDataFinal, PARAMETRO_DATA}, {"DataInicial", sDataInicial, PARAMETRO_DATA},
                    {"Destino", sDestino, PARAMETRO_STRING}, {"LeituraSimplificada", sLeituraSimplificada, PARAMETRO_INDICADOR},
                    {"Operador", sOperador, PARAMETRO_STRING}, {"ReducaoFinal", sReducaoFinal, PARAMETRO_UINT},
                    {"ReducaoInicial", sReducaoInicial, PARAMETRO_UINT}});
}

bool Dre_AcertaHorarioVerao(int iCanal, const QString &sEntradaHV)
{
    return comando(iCanal, "AcertaHorarioVerao", {{"EntradaHV", sEntradaHV, PARAMETRO_UINT}});
}

// Here too the final bound precedes the initial one, first for the COO numbers and then for the
// dates.
bool Dre_EmiteLeituraFitaDetalhe(int iCanal, const QString &sCOOFinal, const QString &sCOOInicial, const QString &sDataFinal,
                                 const QString &sDataInicial, const QString &sDestino, const QString &sProprietario,
                                 const QString &sTipoDocumento)
{
    return comando(iCanal, "EmiteLeituraFitaDetalhe",
                   {{"COOFinal", sCOOFinal, PARAMETRO_ULONG}, {"COOInicial", sCOOInicial, PARAMETRO_ULONG},
                    {"DataFinal", sDataFinal, PARAMETRO_DATA}, {"DataInicial", sDataInicial, PARAMETRO_DATA},
                    {"Destino", sDestino, PARAMETRO_STRING}, {"Proprietario", sProprietario, PARAMETRO_UINT},
                    {"TipoDocumento", sTipoDocumento, PARAMETRO_STRING}});
}

// Without bVerificarStatus the answer is true whatever happened, and Ret2 still belongs to an
// earlier command; Ret1 is then the one trace of the outcome. bExibirMsg has an effect only when
// the status is checked.
bool Dre_CancelaCupom(int iCanal, bool bVerificarStatus, bool bExibirMsg)
{
    Dre_AuxLimpaMemoria();
    limparParams(iCanal);
    Ret1 = executarComando(iCanal, "CancelaCupom");
    return bVerificarStatus ? Dre_AnalisarRetorno(Ret1, 1, bExibirMsg) : true;
}

bool Dre_LeMeioPagamento(int iCanal, const QString &sCodMeioPagamentoProgram, const QString &sNomeMeioPagamento)
{
    // Mode 0 keeps ordinary errors silent: the caller gets false and finds the code in Ret2. A
    // failed send and code 11010 still show a message.
    if (!comando(iCanal, "LeMeioPagamento", {{"CodMeioPagamentoProgram", sCodMeioPagamentoProgram, PARAMETRO_UINT},
                                             {"NomeMeioPagamento", sNomeMeioPagamento, PARAMETRO_STRING}}, 0))
        return false;
    // The answer is kept whole, without cutting fields out of it. It must be fetched before
    // another command runs on the channel.
    RetornoString = textoDe("DLLG2_ObtemRetornos", iCanal);
    return true;
}

// Returns nothing and asks for no error code. A caller that needs the outcome passes Ret1 to
// Dre_AnalisarRetorno before it sends anything else.
void Dre_EmiteItemNaoFiscal(int iCanal, const QString &sCodNaoFiscal, const QString &sNomeNaoFiscal, const QString &sValor)
{
    Dre_AuxLimpaMemoria();
    limparParams(iCanal);
    adicionar(iCanal, "CodNaoFiscal", sCodNaoFiscal, PARAMETRO_UINT);
    adicionar(iCanal, "NomeNaoFiscal", sNomeNaoFiscal, PARAMETRO_STRING);
    adicionar(iCanal, "Valor", sValor, PARAMETRO_MONEY);
    Ret1 = executarComando(iCanal, "EmiteItemNaoFiscal");
}

// Runs the same steps as oferecido with both flags on, but written out, so a change to those steps
// has to be made in both places. The answer is the error code: zero or less means success.
int Dre_DefineMeioPagamento(int iCanal, const QString &sCodMeioPagamentoProgram, const QString &sDescricaoMeioPagamento,
                            const QString &sNomeMeioPagamento, const QString &sPermiteVinculado)
{
    Dre_AuxLimpaMemoria();
    limparParams(iCanal);
    adicionar(iCanal, "CodMeioPagamentoProgram", sCodMeioPagamentoProgram, PARAMETRO_UINT);
    adicionar(iCanal, "DescricaoMeioPagamento", sDescricaoMeioPagamento, PARAMETRO_STRING);
    adicionar(iCanal, "NomeMeioPagamento", sNomeMeioPagamento, PARAMETRO_STRING);
    adicionar(iCanal, "PermiteVinculado", sPermiteVinculado, PARAMETRO_INDICADOR);
    // Listed after the parameters are added and before the execute, so Memoria3 shows what is
    // about to be sent. The size passed leaves the last of the 1024 bytes zero.
    if (auto f = fn<int (*)(int, char *, int)>("DLLG2_ListaParams"))
        f(iCanal, Memoria3.data(), kTamanho - 1);
    Ret1 = executarComando(iCanal, "DefineMeioPagamento");
    // A command that could not be sent gets the code 1, so that it also counts as an error for a
    // caller who looks only at the result.
    Ret2 = Ret1 < 0 ? 1 : codErro(iCanal);
    Memoria1 = (Ret2 <= 0 ? textoDe("DLLG2_ObtemRetornos", iCanal) : textoDe("DLLG2_ObtemNomeErro", iCanal)).toLatin1();
    return Ret2;
}

namespace {

// A command offered as the library gives it: the common steps, the parameters listed first when
// `listar`, no judgement; the answer (or the error's name) kept in the first buffer when `guardar`.
int oferecido(int canal, const char *nome, const std::vector<Parametro> &params, bool listar, bool guardar,
              QString *resposta = nullptr)
{
    Dre_AuxLimpaMemoria();
    limparParams(canal);
    for (const auto &[n, v, t] : params)
        adicionar(canal, n, v, t);
    // Without `listar`, Memoria3 stays zeroed from the clearing above. With it, the buffer keeps
    // its full 1024 bytes, the text followed by zeros, so its size is not the length of the text.
    if (listar)
        if (auto f = fn<int (*)(int, char *, int)>("DLLG2_ListaParams"))
            f(canal, Memoria3.data(), kTamanho - 1);
    Ret1 = executarComando(canal, nome);
    Ret2 = Ret1 < 0 ? 1 : codErro(canal);
    // Without `guardar`, Memoria1 stays zeroed and `resposta` is not touched, even on an error; a
    // caller that passes `resposta` must also set `guardar`. Unlike Memoria3, Memoria1 shrinks to
    // the length of the text.
    if (guardar) {
        const QString texto = Ret2 <= 0 ? textoDe("DLLG2_ObtemRetornos", canal) : textoDe("DLLG2_ObtemNomeErro", canal);
        Memoria1 = texto.toLatin1();
        if (resposta)
            *resposta = texto;
    }
    return Ret2;
}

} // namespace

int Dre_AbreCreditoDebito(int iCanal, const QString &sCodMeioPagamento, const QString &sCOO, const QString &sNomeMeioPagamento, const QString &sNumItem, const QString &sNumParcelas, const QString &sValor)
{
    return oferecido(iCanal, "AbreCreditoDebito", {{"CodMeioPagamento", sCodMeioPagamento, PARAMETRO_UINT}, {"COO", sCOO, PARAMETRO_ULONG}, {"NomeMeioPagamento", sNomeMeioPagamento, PARAMETRO_STRING}, {"NumItem", sNumItem, PARAMETRO_UINT}, {"NumParcelas", sNumParcelas, PARAMETRO_UINT}, {"Valor", sValor, PARAMETRO_MONEY}}, true, true);
}

int Dre_AcresceItemNaoFiscal(int iCanal, const QString &sCancelar, const QString &sNumItem, const QString &sValorAcrescimo, const QString &sValorPercentual)
{
    return oferecido(iCanal, "AcresceItemNaoFiscal", {{"Cancelar", sCancelar, PARAMETRO_INDICADOR}, {"NumItem", sNumItem, PARAMETRO_UINT}, {"ValorAcrescimo", sValorAcrescimo, PARAMETRO_MONEY}, {"ValorPercentual", sValorPercentual, PARAMETRO_MONEY}}, true, true);
}

int Dre_AvancaPapel(int iCanal, const QString &sAvanco)
{
    return oferecido(iCanal, "AvancaPapel", {{"Avanco", sAvanco, PARAMETRO_UINT}}, true, true);
}

int Dre_CancelaItemNaoFiscal(int iCanal, const QString &sNumItem)
{
    return oferecido(iCanal, "CancelaItemNaoFiscal", {{"NumItem", sNumItem, PARAMETRO_UINT}}, true, true);
}

int Dre_CortaPapel(int iCanal, const QString &sTipoCorte)
{
    return oferecido(iCanal, "CortaPapel", {{"TipoCorte", sTipoCorte, PARAMETRO_UINT}}, true, true);
}

int Dre_DefineAliquota(int iCanal, const QString &sAliquotaICMS, const QString &sCodAliquotaProgramavel, const QString &sDescricaoAliquota, const QString &sPercentualAliquota)
{
    return oferecido(iCanal, "DefineAliquota", {{"AliquotaICMS", sAliquotaICMS, PARAMETRO_INDICADOR}, {"CodAliquotaProgramavel", sCodAliquotaProgramavel, PARAMETRO_UINT}, {"DescricaoAliquota", sDescricaoAliquota, PARAMETRO_STRING}, {"PercentualAliquota", sPercentualAliquota, PARAMETRO_MONEY}}, true, true);
}

int Dre_DefineDadosCabecalho(int iCanal, const QString &sAlturaLogotipo, const QString &sECF, const QString &sLarguraLogotipo, const QString &sLogotipo, const QString &sLoja, const QString &sTextoCabecalho)
{
    return oferecido(iCanal, "DefineDadosCabecalho", {{"AlturaLogotipo", sAlturaLogotipo, PARAMETRO_UINT}, {"ECF", sECF, PARAMETRO_UINT}, {"LarguraLogotipo", sLarguraLogotipo, PARAMETRO_UINT}, {"Logotipo", sLogotipo, PARAMETRO_STRING}, {"Loja", sLoja, PARAMETRO_UINT}, {"TextoCabecalho", sTextoCabecalho, PARAMETRO_STRING}}, true, true);
}

int Dre_DefineDepartamento(int iCanal, const QString &sCodDepartamento, const QString &sDescricaoDepartamento, const QString &sNomeDepartamento)
{
    return oferecido(iCanal, "DefineDepartamento", {{"CodDepartamento", sCodDepartamento, PARAMETRO_UINT}, {"DescricaoDepartamento", sDescricaoDepartamento, PARAMETRO_STRING}, {"NomeDepartamento", sNomeDepartamento, PARAMETRO_STRING}}, true, true);
}

int Dre_DefineGerencial(int iCanal, const QString &sCodGerencial, const QString &sDescricaoGerencial, const QString &sNomeGerencial)
{
    return oferecido(iCanal, "DefineGerencial", {{"CodGerencial", sCodGerencial, PARAMETRO_UINT}, {"DescricaoGerencial", sDescricaoGerencial, PARAMETRO_STRING}, {"NomeGerencial", sNomeGerencial, PARAMETRO_STRING}}, true, true);
}

int Dre_DefineNaoFiscal(int iCanal, const QString &sCodNaoFiscal, const QString &sDescricaoNaoFiscal, const QString &sNomeNaoFiscal, const QString &sTipoNaoFiscal)
{
    return oferecido(iCanal, "DefineNaoFiscal", {{"CodNaoFiscal", sCodNaoFiscal, PARAMETRO_UINT}, {"DescricaoNaoFiscal", sDescricaoNaoFiscal, PARAMETRO_STRING}, {"NomeNaoFiscal", sNomeNaoFiscal, PARAMETRO_STRING}, {"TipoNaoFiscal", sTipoNaoFiscal, PARAMETRO_INDICADOR}}, true, true);
}

int Dre_DefineProprietario(int iCanal, const QString &sCNPJ, const QString &sInscricaoEstadual, const QString &sInscricaoMunicipal, const QString &sSenha)
{
    return oferecido(iCanal, "DefineProprietario", {{"CNPJ", sCNPJ, PARAMETRO_STRING}, {"InscricaoEstadual", sInscricaoEstadual, PARAMETRO_STRING}, {"InscricaoMunicipal", sInscricaoMunicipal, PARAMETRO_STRING}, {"Senha", sSenha, PARAMETRO_ULONG}}, true, true);
}

// Takes no parameters, so listing is turned off; the answer still goes to Memoria1.
int Dre_EmiteViaCreditoDebito(int iCanal)
{
    return oferecido(iCanal, "EmiteViaCreditoDebito", {}, false, true);
}

int Dre_EscreveData(int iCanal, const QString &sNomeData, const QString &sValorData)
{
    return oferecido(iCanal, "EscreveData", {{"NomeData", sNomeData, PARAMETRO_STRING}, {"ValorData", sValorData, PARAMETRO_DATA}}, true, true);
}

int Dre_EscreveHora(int iCanal, const QString &sNomeHora, const QString &sValorHora)
{
    return oferecido(iCanal, "EscreveHora", {{"NomeHora", sNomeHora, PARAMETRO_STRING}, {"ValorHora", sValorHora, PARAMETRO_HORA}}, true, true);
}

// The value can be given as a number or as text, the two forms that Dre_LeIndicador reads back.
// The form left empty is not sent.
int Dre_EscreveIndicador(int iCanal, const QString &sNomeIndicador, const QString &sValorNumericoIndicador, const QString &sValorTextoIndicador)
{
    return oferecido(iCanal, "EscreveIndicador", {{"NomeIndicador", sNomeIndicador, PARAMETRO_STRING}, {"ValorNumericoIndicador", sValorNumericoIndicador, PARAMETRO_LONG}, {"ValorTextoIndicador", sValorTextoIndicador, PARAMETRO_STRING}}, true, true);
}

int Dre_EscreveInteiro(int iCanal, const QString &sNomeInteiro, const QString &sValorInteiro)
{
    return oferecido(iCanal, "EscreveInteiro", {{"NomeInteiro", sNomeInteiro, PARAMETRO_STRING}, {"ValorInteiro", sValorInteiro, PARAMETRO_LONG}}, true, true);
}

// The amount is sent as ValorMonetario, while Dre_LeMoeda looks for ValorMoeda in the answer; the
// two names are not interchangeable.
int Dre_EscreveMoeda(int iCanal, const QString &sNomeDadoMonetario, const QString &sValorMonetario)
{
    return oferecido(iCanal, "EscreveMoeda", {{"NomeDadoMonetario", sNomeDadoMonetario, PARAMETRO_STRING}, {"ValorMonetario", sValorMonetario, PARAMETRO_MONEY}}, true, true);
}

// adicionar drops an empty sValorTexto, so the command then goes out without that parameter rather
// than with an empty text.
int Dre_EscreveTexto(int iCanal, const QString &sNomeTexto, const QString &sValorTexto)
{
    return oferecido(iCanal, "EscreveTexto", {{"NomeTexto", sNomeTexto, PARAMETRO_STRING}, {"ValorTexto", sValorTexto, PARAMETRO_STRING}}, true, true);
}

int Dre_EstornaCreditoDebito(int iCanal, const QString &sCOO)
{
    return oferecido(iCanal, "EstornaCreditoDebito", {{"COO", sCOO, PARAMETRO_ULONG}}, false, true);
}

// The destination comes before the origin, for the codes and for the names alike. Swapped
// arguments compile and would ask for the transfer in the other direction.
int Dre_EstornaMeioPagamento(int iCanal, const QString &sCodMeioPagamentoDestino, const QString &sCodMeioPagamentoOrigem, const QString &sNomeMeioPagamentoDest, const QString &sNomeMeioPagamentoOrig, const QString &sOperador, const QString &sValor)
{
    return oferecido(iCanal, "EstornaMeioPagamento", {{"CodMeioPagamentoDestino", sCodMeioPagamentoDestino, PARAMETRO_UINT}, {"CodMeioPagamentoOrigem", sCodMeioPagamentoOrigem, PARAMETRO_UINT}, {"NomeMeioPagamentoDest", sNomeMeioPagamentoDest, PARAMETRO_STRING}, {"NomeMeioPagamentoOrig", sNomeMeioPagamentoOrig, PARAMETRO_STRING}, {"Operador", sOperador, PARAMETRO_STRING}, {"Valor", sValor, PARAMETRO_MONEY}}, false, true);
}

// The five Exclui commands list their parameters but keep no answer: after an error the caller has
// the code, while Memoria1 stays zeroed and holds no error name.
int Dre_ExcluiAliquota(int iCanal, const QString &sAliquotaICMS, const QString &sCodAliquotaProgramavel, const QString &sPercentualAliquota)
{
    return oferecido(iCanal, "ExcluiAliquota", {{"AliquotaICMS", sAliquotaICMS, PARAMETRO_INDICADOR}, {"CodAliquotaProgramavel", sCodAliquotaProgramavel, PARAMETRO_UINT}, {"PercentualAliquota", sPercentualAliquota, PARAMETRO_MONEY}}, true, false);
}

int Dre_ExcluiDepartamento(int iCanal, const QString &sCodDepartamento, const QString &sNomeDepartamento)
{
    return oferecido(iCanal, "ExcluiDepartamento", {{"CodDepartamento", sCodDepartamento, PARAMETRO_UINT}, {"NomeDepartamento", sNomeDepartamento, PARAMETRO_STRING}}, true, false);
}

int Dre_ExcluiGerencial(int iCanal, const QString &sCodGerencial, const QString &sNomeGerencial)
{
    return oferecido(iCanal, "ExcluiGerencial", {{"CodGerencial", sCodGerencial, PARAMETRO_UINT}, {"NomeGerencial", sNomeGerencial, PARAMETRO_STRING}}, true, false);
}

int Dre_ExcluiMeioPagamento(int iCanal, const QString &sCodMeioPagamentoProgram, const QString &sNomeMeioPagamento)
{
    return oferecido(iCanal, "ExcluiMeioPagamento", {{"CodMeioPagamentoProgram", sCodMeioPagamentoProgram, PARAMETRO_UINT}, {"NomeMeioPagamento", sNomeMeioPagamento, PARAMETRO_STRING}}, true, false);
}

int Dre_ExcluiNaoFiscal(int iCanal, const QString &sCodNaoFiscal, const QString &sNomeNaoFiscal)
{
    return oferecido(iCanal, "ExcluiNaoFiscal", {{"CodNaoFiscal", sCodNaoFiscal, PARAMETRO_UINT}, {"NomeNaoFiscal", sNomeNaoFiscal, PARAMETRO_STRING}}, true, false);
}

int Dre_ExpulsaDocumento(int iCanal)
{
    return oferecido(iCanal, "ExpulsaDocumento", {}, false, false);
}

int Dre_ImprimeAutenticacao(int iCanal, const QString &sCaracterAutenticacao, const QString &sSentidoInsercao, const QString &sTempoEspera, const QString &sTextoAutenticacao)
{
    return oferecido(iCanal, "ImprimeAutenticacao", {{"CaracterAutenticacao", sCaracterAutenticacao, PARAMETRO_STRING}, {"SentidoInsercao", sSentidoInsercao, PARAMETRO_UINT}, {"TempoEspera", sTempoEspera, PARAMETRO_UINT}, {"TextoAutenticacao", sTextoAutenticacao, PARAMETRO_STRING}}, true, false);
}

int Dre_ImprimeCupomAdicional(int iCanal)
{
    return oferecido(iCanal, "ImprimeCupomAdicional", {}, false, true);
}

int Dre_ImprimeDadosDepartamento(int iCanal)
{
    return oferecido(iCanal, "ImprimeDadosDepartamento", {}, false, false);
}

int Dre_IniciaFitaDetalhe(int iCanal, const QString &sNumSerie)
{
    return oferecido(iCanal, "IniciaFitaDetalhe", {{"NumSerie", sNumSerie, PARAMETRO_STRING}}, true, true);
}

// Has no output argument, unlike the three readers that follow, so the answer is taken from
// Memoria1 before the next command.
int Dre_LeAliquota(int iCanal, const QString &sAliquotaICMS, const QString &sCodAliquotaProgramavel, const QString &sDescricaoAliquota, const QString &sPercentualAliquota)
{
    return oferecido(iCanal, "LeAliquota", {{"AliquotaICMS", sAliquotaICMS, PARAMETRO_INDICADOR}, {"CodAliquotaProgramavel", sCodAliquotaProgramavel, PARAMETRO_UINT}, {"DescricaoAliquota", sDescricaoAliquota, PARAMETRO_STRING}, {"PercentualAliquota", sPercentualAliquota, PARAMETRO_MONEY}}, false, true);
}

// On an error sResposta receives the error's name instead of the record, so the returned code has
// to be checked before the text is parsed. The next two readers work the same way.
int Dre_LeDepartamento(int iCanal, const QString &sCodDepartamento, const QString &sNomeDepartamento, QString &sResposta)
{
    return oferecido(iCanal, "LeDepartamento", {{"CodDepartamento", sCodDepartamento, PARAMETRO_UINT}, {"NomeDepartamento", sNomeDepartamento, PARAMETRO_STRING}}, false, true, &sResposta);
}

int Dre_LeGerencial(int iCanal, const QString &sCodGerencial, const QString &sNomeGerencial, QString &sResposta)
{
    return oferecido(iCanal, "LeGerencial", {{"CodGerencial", sCodGerencial, PARAMETRO_UINT}, {"NomeGerencial", sNomeGerencial, PARAMETRO_STRING}}, false, true, &sResposta);
}

int Dre_LeNaoFiscal(int iCanal, const QString &sCodNaoFiscal, const QString &sNomeNaoFiscal, QString &sResposta)
{
    return oferecido(iCanal, "LeNaoFiscal", {{"CodNaoFiscal", sCodNaoFiscal, PARAMETRO_UINT}, {"NomeNaoFiscal", sNomeNaoFiscal, PARAMETRO_STRING}}, false, true, &sResposta);
}

// Neither lists nor keeps anything, so the returned code is all the caller gets. Date or time can
// be left empty, and that parameter is then not sent.
int Dre_ProgramaRelogio(int iCanal, const QString &sData, const QString &sHora)
{
    return oferecido(iCanal, "ProgramaRelogio", {{"Data", sData, PARAMETRO_DATA}, {"Hora", sHora, PARAMETRO_HORA}}, false, false);
}

int Dre_ReimprimeViaCreditoDebito(int iCanal)
{
    return oferecido(iCanal, "ReimprimeViaCreditoDebito", {}, false, true);
}

// Turns a zero-padded amount into display text with the currency symbol in front, keeping the
// width of the field: "0012,50" becomes the symbol, two blanks and "12,50".
void Dre_AuxAcertaCampo(const QString &sCampo, QString &sResultado)
{
    QString campo = sCampo;
    int i = 0;
    // Blanks the leading zeros but stops at one that stands right before the comma, so "000,50"
    // becomes two blanks and "0,50". A field of zeros without a comma ends up entirely blank.
    for (; i < campo.size() && campo[i] == QLatin1Char('0') && !(i + 1 < campo.size() && campo[i + 1] == QLatin1Char(',')); ++i)
        campo[i] = QLatin1Char(' ');
    bool significativo = false;
    // Blanks before the first other character are padding and stay; a blank after it is a missing
    // digit and becomes zero, so "1 5,00" turns into "105,00".
    for (int j = 0; j < campo.size(); ++j) {
        if (campo[j] != QLatin1Char(' '))
            significativo = true;
        else if (significativo)
            campo[j] = QLatin1Char('0');
    }
    // The symbol is joined without a space, so any gap comes from the blanked zeros. MDIdentity
    // must already exist when this runs.
    sResultado = MDIdentity->sMOE_SIMBOLO + campo;
}

} // namespace Untdataregis
