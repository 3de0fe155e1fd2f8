// Loading, the framework's settings, the return analysis with its status readers and the
// information queries of the Daruma driver.
#include "fiscal/ecf/drivers/Untdarumaframework.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "fiscal/ecf/drivers/Untdarumaframework_comum.h"

#include <QDate>
#include <QDir>

namespace Untdarumaframework {

using namespace comum;

namespace comum {

int chamarTextos(const QString &rotulo, const char *funcao, const QStringList &args, bool &ok)
{
    void *p = DarumaDll.Entrada(funcao);
    if (!p)
        Log(rotulo, QStringLiteral("Mensagem: \r") + DarumaDll.ErroEntrada(funcao));
    return ChamarTextos(p, args, ok);
}

bool comando(const QString &rotulo, const char *funcao, const QStringList &args, bool exibir)
{
    QStringList q;
    for (const QString &s : args)
        q << Q(s);
    Log(rotulo, Chamada(funcao, q));
    bool ok = false;
    const int r = chamarTextos(rotulo, funcao, args, ok);
    if (!ok)
        return Resultado(rotulo, false);
    return Resultado(rotulo, DarF_AnalisarRetorno(r, exibir));
}

bool lerSaida(const QString &rotulo, const char *funcao, int largura, QString &valor, bool exibir)
{
    QByteArray buf = Nulos(largura);
    Log(rotulo, Chamada(funcao, {Q(QString())}));
    auto f = entrada<TSaida>(funcao, rotulo);
    if (!f)
        return false;
    const bool ok = DarF_AnalisarRetorno(f(buf.data()), exibir);
    if (ok)
        valor = Buffer(buf).trimmed();
    return ok;
}

} // namespace comum

namespace {

const QString kAnalise = QStringLiteral("DarF_AnalisarRetorno");
const QString kCabecalho = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r");

using TInterpretar = int (*)(int, char *);
using TUltimoCmd = int (*)(int *, int *);
using TInformacao = int (*)(const char *, char *);
using TChave = int (*)(const char *, const char *, char *);

void logMensagem(bool exibir, const QString &msg)
{
    Log(kAnalise, QStringLiteral("ExibirMsgRetorno = ") + B(exibir) + QStringLiteral(" Mensagem: \r") + msg);
}

void entregar(bool exibir, const QString &msg)
{
    if (Autoatendimento()) {
        ErroAutoatendimento(msg);
        return;
    }
    if (exibir)
        CaixaErro(msg);
}

void verificarLigada()
{
    Log(kAnalise, QStringLiteral("rVerificarImpressoraLigada_ECF_Daruma()"));
    if (auto f = entrada<T0>("rVerificarImpressoraLigada_ECF_Daruma", kAnalise))
        Log(kAnalise, QStringLiteral("Retorno = %1").arg(f()));
}

// The error and warning numbers of the last command and their texts; answers the call's code.
int lerUltimoComando(int &erro, int &aviso, QString &textoErro, QString &textoAviso)
{
    erro = aviso = 0;
    textoErro.clear();
    textoAviso.clear();
    auto f = entrada<TUltimoCmd>("rStatusUltimoCmdInt_ECF_Daruma", kAnalise);
    if (!f)
        return 0;
    const int r = f(&erro, &aviso);
    if (auto t = entrada<TSaida2>("eRetornarAvisoErroUltimoCMD_ECF_Daruma", kAnalise)) {
        QByteArray bAviso = Nulos(300), bErro = Nulos(300);
        t(bAviso.data(), bErro.data());
        textoAviso = Buffer(bAviso).trimmed();
        textoErro = Buffer(bErro).trimmed();
    }
    return r;
}

bool papelVoltou()
{
    bool semPapel = false, tampa = false;
    return DarF_VerificarStatusImpressora(semPapel, tampa) == 1 && !semPapel;
}

} // namespace

bool CarregarBiblioteca(const QString &pastaPrograma)
{
    return DarumaDll.CarregarDLL(pastaPrograma);
}

bool CarregarNaCriacao(TMDCore &md)
{
    if (MDIdentity(md).iECF != 1 && MDIdentity(md).iECF != 3)
        return false;
    return CarregarBiblioteca(MDIdentity(md).sPathExecApli);
}

bool DarF_AnalisarRetorno(int iRetorno, bool bExibirMsg)
{
    bool resultado = true;
    DefinirRestaurouErro(false);
    QString interpretacao;
    if (auto f = entrada<TInterpretar>("eInterpretarRetorno_ECF_Daruma", kAnalise)) {
        QByteArray b = Nulos(200);
        f(iRetorno, b.data());
        interpretacao = Buffer(b).trimmed();
    }
    Log(kAnalise, QStringLiteral("Retorno = %1 MsgRetorno = ").arg(iRetorno) + Q(interpretacao));

    if ((iRetorno == 0 || iRetorno == -6) && bExibirMsg && !HomologacaoTEF()) {
        RecuperarOffLine(kTag, kAnalise, [] { return DarF_VerificaECFLigado(); });
        return false;
    }

    const bool marcado = iRetorno == 0 || iRetorno == -2 || iRetorno == -5;
    if (marcado)
        resultado = false;

    int erro = 0, aviso = 0;
    QString textoErro, textoAviso;
    int codigoJulgado = iRetorno;
    if (iRetorno == -12) {
        Log(kAnalise, QStringLiteral("rStatusUltimoCmdInt_ECF_Daruma( )"));
        codigoJulgado = lerUltimoComando(erro, aviso, textoErro, textoAviso);
        Log(kAnalise, QStringLiteral("Retorno = %1").arg(codigoJulgado));
        Log(kAnalise, QStringLiteral("ErroExtendido = %1 - %2        Aviso = %3 - %4")
                          .arg(erro).arg(textoErro).arg(aviso).arg(textoAviso));
        if (erro == 0)
            return true;
    }

    if (marcado) {
        if (erro == 999)
            verificarLigada();
        const QString msg = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r(Erro Extendido: %1)\r\r").arg(erro)
                            + interpretacao;
        Liberar();
        logMensagem(bExibirMsg, msg);
        entregar(bExibirMsg, msg);
        return false;
    }

    if (iRetorno == 1)
        return resultado;

    DriverComum::Dormir(1500);
    bool semPapel = false, tampa = false;
    const int codigoStatus = DarF_VerificarStatusImpressora(semPapel, tampa);
    if (semPapel)
        codigoJulgado = codigoStatus;
    QString msg;
    if (codigoJulgado == 0)
        msg = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.");
    else if (codigoJulgado == -8)
        msg = QStringLiteral(" Erro ao criar ou gravar no arquivo STATUS.TXT ou RETORNO.TXT.");
    else if (codigoJulgado == -3)
        msg = QStringLiteral("Alíquota não programada no ECF");
    if (erro == 999)
        verificarLigada();
    if (!msg.isEmpty()) {
        Liberar();
        logMensagem(bExibirMsg, msg);
        entregar(bExibirMsg, msg);
        return false;
    }

    const bool faltaPapel = erro == 72;
    if (!textoErro.isEmpty())
        msg = QStringLiteral(" Retorno em Status 1:\r") + textoErro + QLatin1Char('\r');
    if (!textoAviso.isEmpty())
        msg += QStringLiteral(" Retorno em Status 2:\r") + textoAviso;
    if (msg.isEmpty())
        return resultado;
    if (bExibirMsg && faltaPapel && !HomologacaoTEF()) {
        // The command was refused for want of paper: even with the paper back it was not done, so
        // the answer stays false and TMD.bECFRestaurouErro tells the caller it may repeat it.
        RecuperarSemPapel(kTag, kAnalise, [](bool) { return papelVoltou(); });
        return false;
    }
    msg = kCabecalho + msg;
    Liberar();
    logMensagem(bExibirMsg, msg);
    entregar(bExibirMsg, msg);
    return false;
}

int DarF_VerificarStatusImpressora(bool &bSemPapel, bool &bTampaAberta)
{
    bSemPapel = bTampaAberta = false;
    QByteArray buf = Nulos(18);
    Log(kAnalise, QStringLiteral("rStatusImpressoraBinario_ECF_Daruma( )"));
    auto f = entrada<TSaida>("rStatusImpressoraBinario_ECF_Daruma", kAnalise);
    const int r = f ? f(buf.data()) : 0;
    Log(kAnalise, QStringLiteral("Retorno = %1").arg(r));
    if (r == 1) {
        const QString s = Buffer(buf).trimmed();
        bSemPapel = s.size() >= 8 && s[7] == QLatin1Char('1');
        bTampaAberta = s.size() >= 17 && s[16] == QLatin1Char('1');
        Log(kAnalise, QStringLiteral("Status = ") + Q(s) + QStringLiteral(" SemPapel = ") + B(bSemPapel)
                          + QStringLiteral(" TampaAberta = ") + B(bTampaAberta));
    }
    return r;
}

bool DarF_VerificaECFLigado()
{
    const QString rotulo = QStringLiteral("DarF_VerificaECFLigado");
    Log(rotulo, QStringLiteral("rVerificarImpressoraLigada_ECF_Daruma()"));
    auto f = entrada<T0>("rVerificarImpressoraLigada_ECF_Daruma", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const int r = f();
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    return Resultado(rotulo, r == 1 || r == -27);
}

bool DarF_UltimoComando(const QString &sFuncao, int &iErro, QString &sErro)
{
    int aviso = 0;
    QString textoAviso;
    Log(sFuncao, QStringLiteral("rStatusUltimoCmdInt_ECF_Daruma( )"));
    const int r = lerUltimoComando(iErro, aviso, sErro, textoAviso);
    Log(sFuncao, QStringLiteral("Mensagem Erro = ") + sErro);
    return r == 1;
}

bool DarF_RetornaValor(const QString &sOperacao, const QString &sRotulo, const QString &sIndice, QString &sValor,
                       bool bExibirMsg)
{
    QByteArray buf = Nulos(3000);
    Log(sOperacao, QStringLiteral("rRetornarInformacao_ECF_Daruma( ") + Q(sIndice) + QStringLiteral(" )"));
    auto f = entrada<TInformacao>("rRetornarInformacao_ECF_Daruma", sOperacao);
    if (!f)
        return Resultado(sOperacao, false);
    const bool ok = DarF_AnalisarRetorno(f(A(sIndice).constData(), buf.data()), bExibirMsg);
    if (ok) {
        sValor = Buffer(buf).trimmed();
        Log(sOperacao, (sRotulo.isEmpty() ? QStringLiteral("Valor") : sRotulo) + QStringLiteral(" = ") + sValor);
    }
    return Resultado(sOperacao, ok);
}

// ---- framework settings ----

QString DarF_PathRetorno()
{
    QString pasta;
    if (!DarF_RetornaValorChave(QStringLiteral("START"), QStringLiteral("LocalArquivos"), pasta) || pasta.isEmpty())
        pasta = QDir::rootPath();
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}

bool DarF_RetornaValorChave(const QString &sProduto, const QString &sChave, QString &sValor)
{
    const QString rotulo = QStringLiteral("DarF_RetornaValorChave");
    QByteArray buf = Nulos(200);
    Log(rotulo, Chamada("regRetornaValorChave_DarumaFramework", {Q(sProduto), Q(sChave), Q(QString())}));
    auto f = entrada<TChave>("regRetornaValorChave_DarumaFramework", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const bool ok = DarF_AnalisarRetorno(f(A(sProduto).constData(), A(sChave).constData(), buf.data()), true);
    if (ok) {
        sValor = Buffer(buf).trimmed();
        Log(rotulo, QStringLiteral("Valor = ") + Q(sValor));
    }
    return Resultado(rotulo, ok);
}

bool DarF_regAlterarValorFrameWork(const QString &sChave, const QString &sValor)
{
    return comando(QStringLiteral("DarF_regAlterarValorFrameWork"), "regAlterarValor_Daruma", {sChave, sValor});
}

bool DarF_DefinirProdutoFrameWork(const QString &sProduto)
{
    return comando(QStringLiteral("DarF_DefinirProdutoFrameWork"), "eDefinirProduto_Daruma", {sProduto});
}

bool DarF_BuscarPortaECF()
{
    return comando(QStringLiteral("DarF_BuscarPortaECF"), "eBuscarPortaVelocidade_ECF_Daruma");
}

bool DarF_AbrirSerial(const QString &sPorta, const QString &sVelocidade)
{
    return comando(QStringLiteral("DarF_AbrirSerial"), "eAbrirSerial_Daruma", {sPorta, sVelocidade});
}

bool DarF_FecharSerial()
{
    return comando(QStringLiteral("DarF_FecharSerial"), "eFecharSerial_Daruma");
}

bool DarF_ProgramarArredondamento(bool bExibirMsg)
{
    return comando(QStringLiteral("DarF_ProgramarArredondamento"), "regAlterarValor_Daruma",
                   {QStringLiteral("ECF\\ArredondarTruncar"), QStringLiteral("A")}, bExibirMsg);
}

bool DarF_ProgramarTruncamento(bool bExibirMsg)
{
    return comando(QStringLiteral("DarF_ProgramarTruncamento"), "regAlterarValor_Daruma",
                   {QStringLiteral("ECF\\ArredondarTruncar"), QStringLiteral("T")}, bExibirMsg);
}

// ---- information queries ----

namespace {

const QString kMatricial = QStringLiteral("<Função inexistente em ECF matricial>");

bool consulta(const char *operacao, const char *indice, const char *rotulo, QString &valor, bool exibir = true)
{
    return DarF_RetornaValor(QLatin1String(operacao), QLatin1String(rotulo), QLatin1String(indice), valor, exibir);
}

// A query that exists only on printers with a detail memory: the default without asking.
bool somenteMFD(const char *operacao, QString &valor, const QString &padrao)
{
    if (MFD())
        return false;
    Log(QLatin1String(operacao), kMatricial);
    valor = padrao;
    return true;
}

QString dataComBarras(const QString &s)
{
    return s.isEmpty() ? s : ComSeparadores(s, QLatin1Char('/'));
}

} // namespace

bool DarF_NumeroGT(QString &sGT)
{
    return consulta("DarF_NumeroGT", "1", "GT", sGT, false);
}

bool DarF_ObterCRZ(QString &sCRZ)
{
    return consulta("DarF_ObterCRZ", "24", "CRZ", sCRZ);
}

bool DarF_NumeroCRZ(QString &sCRZ)
{
    return consulta("DarF_NumeroCRZ", "24", "CRZ", sCRZ);
}

bool DarF_NumeroCupom(QString &sCOO)
{
    const QString rotulo = QStringLiteral("DarF_NumeroCupom");
    // A number not read is a failure: a caller that stores it must not take the one it had.
    QString v;
    if (!DarF_RetornaValor(rotulo, QStringLiteral("COO"), QStringLiteral("26"), v, true))
        return false;
    sCOO = v;
    return true;
}

bool DarF_NumeroGNF(QString &sGNF)
{
    return consulta("DarF_NumeroGNF", "28", "GNF", sGNF);
}

bool DarF_NumeroCCF(QString &sCCF)
{
    if (somenteMFD("DarF_NumeroCCF", sCCF, QString()))
        return true;
    return consulta("DarF_NumeroCCF", "30", "CCF", sCCF);
}

bool DarF_NumeroGRG(QString &sGRG)
{
    if (somenteMFD("DarF_NumeroGRG", sGRG, QString()))
        return true;
    return consulta("DarF_NumeroGRG", "33", "GRG", sGRG);
}

bool DarF_ObterCER(int iIndice, QString &sCER)
{
    QString v;
    if (!consulta("DarF_ObterCER", "44", "Valor", v))
        return false;
    sCER = v.mid(4 * iIndice - 4, 4);
    Log(QStringLiteral("DarF_ObterCER"), QStringLiteral("VlrCER = ") + sCER);
    return true;
}

bool DarF_NumeroCDC(QString &sCDC)
{
    if (somenteMFD("DarF_NumeroCDC", sCDC, QStringLiteral("0")))
        return true;
    return consulta("DarF_NumeroCDC", "45", "CDC", sCDC);
}

bool DarF_ComprovanteNFVinculadoAberto()
{
    QString v;
    return consulta("DarF_ComprovanteNFVinculadoAberto", "56", "sStatusCNV", v) && v == QLatin1String("3");
}

bool DarF_ComprovanteNFNaoVinculadoAberto()
{
    QString v;
    return consulta("DarF_ComprovanteNFNaoVinculadoAberto", "56", "sStatusCNV", v) && v == QLatin1String("2");
}

bool DarF_UltimoItemVendido(int &iItem, bool bExibirMsg)
{
    QString v;
    if (!consulta("DarF_UltimoItemVendido", "58", "sNumero", v, bExibirMsg))
        return false;
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    iItem = ok ? n : 0;
    return true;
}

bool DarF_DataMovimento(QString &sData)
{
    QString v;
    if (!consulta("DarF_DataMovimento", "70", "Data", v))
        return false;
    if (v == QLatin1String("01012000"))
        v = QStringLiteral("00000000");
    sData = dataComBarras(v);
    return true;
}

bool DarF_DiaAberto(bool &bDiaAberto)
{
    const QString rotulo = QStringLiteral("DarF_DiaAberto");
    QString v;
    if (!consulta("DarF_DiaAberto", "70", "sInfo", v))
        return false;
    bDiaAberto = dataComBarras(v) == QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    Log(rotulo, QStringLiteral("DiaECFAberto = ") + B(bDiaAberto));
    return true;
}

bool DarF_NumSerie(QString &sNumSerie)
{
    return consulta("DarF_NumSerie", "78", "NumSerie", sNumSerie);
}

bool DarF_MFAdicional(QString &sLetra)
{
    if (somenteMFD("DarF_MFAdicional", sLetra, QStringLiteral(" ")))
        return true;
    QString v;
    if (!consulta("DarF_MFAdicional", "78", "Sigla", v, false))
        return false;
    const QString ultima = v.right(1);
    sLetra = ultima.trimmed().isEmpty() ? QStringLiteral(" ") : ultima;
    return true;
}

bool DarF_NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao)
{
    if (!consulta("DarF_NumSerieVerFirmWare", "78", "NumSerie", sNumSerie))
        return false;
    return consulta("DarF_NumSerieVerFirmWare", "83", "VerFirmWare", sVersao);
}

bool DarF_DataHoraSB(QString &sData, QString &sHora)
{
    if (!MFD()) {
        Log(QStringLiteral("DarF_DataHoraSB"), kMatricial);
        sData.clear();
        sHora.clear();
        return false;
    }
    QString v;
    if (!consulta("DarF_DataHoraSB", "85", "Valor", v))
        return false;
    sData = dataComBarras(v.mid(0, 8));
    sHora = ComSeparadores(v.mid(8, 6), QLatin1Char(':'));
    Log(QStringLiteral("DarF_DataHoraSB"), QStringLiteral("DataInst = ") + sData + QStringLiteral(" HoraInst = ") + sHora);
    return true;
}

bool DarF_ObterCNPJ_IE(QString &sCNPJ, QString &sIE)
{
    if (!consulta("DarF_ObterCNPJ_IE", "90", "CNPJ", sCNPJ))
        return false;
    return consulta("DarF_ObterCNPJ_IE", "91", "IE", sIE);
}

bool DarF_ObterIM(QString &sIM)
{
    if (somenteMFD("DarF_ObterIM", sIM, QString()))
        return true;
    return consulta("DarF_ObterIM", "92", "IM", sIM);
}

bool DarF_NumeroUsuario(QString &sNumero)
{
    QString v;
    if (!consulta("DarF_NumeroUsuario", "94", "NumUsuario", v))
        return false;
    sNumero = QString::number(v.toInt() + 1);
    return true;
}

bool DarF_NumeroECF(QString &sNumero)
{
    QString v;
    if (!consulta("DarF_NumeroECF", "107", "NuMSeq", v))
        return false;
    sNumero = QString::number(v.toInt());
    return true;
}

bool DarF_ParamDescontoISSQN(QString &sParametro)
{
    if (somenteMFD("DarF_ParamDescontoISSQN", sParametro, QStringLiteral("N")))
        return true;
    QString v;
    if (!consulta("DarF_ParamDescontoISSQN", "109", "Parameto", v))
        return false;
    sParametro = v == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("N");
    return true;
}

bool DarF_RetornarFormasPagtoECF(QString &sFormas)
{
    sFormas.clear();
    QString v;
    if (!consulta("DarF_RetornarFormasPagtoECF", "126", "sInformacao", v))
        return false;
    const int fim = v.indexOf(QChar(0xFF));
    v = fim >= 0 ? v.left(fim) : v.left(v.size() - 1);
    for (int i = 0; i < v.size(); i += 15) {
        const QString nome = v.mid(i, 15).trimmed();
        const QString maiusculo = nome.toUpper();
        if (!nome.isEmpty() && maiusculo != QLatin1String("VALOR RECEBIDO") && maiusculo != QLatin1String("TROCO"))
            sFormas += nome + QLatin1Char(',');
    }
    Log(QStringLiteral("DarF_RetornarFormasPagtoECF"), QStringLiteral("Formas = ") + sFormas);
    return true;
}

bool DarF_ObterIndiceRelGerencial(const QString &sNome, int &iIndice)
{
    const QString rotulo = QStringLiteral("DarF_ObterIndiceRelGerencial");
    QString v;
    if (!consulta("DarF_ObterIndiceRelGerencial", "128", "Valor", v))
        return false;
    const QString procurado = sNome.trimmed().toUpper();
    for (int n = 1; n <= 16; ++n) {
        if (v.mid(15 * n - 15, 15).trimmed().toUpper() == procurado) {
            iIndice = n;
            Log(rotulo, QStringLiteral("Indice = %1").arg(n));
            return true;
        }
    }
    const QString msg = QStringLiteral("Relatório Gerencial: ") + sNome
                        + QStringLiteral(" não cadastrado no ECF.\rLogo, não será possível obter o CER.");
    Log(rotulo, QStringLiteral("Mensagem: \r") + msg);
    Liberar();
    CaixaAviso(msg);
    return false;
}

bool DarF_ObterRazaoSocial(QString &sRazaoSocial)
{
    QString v;
    if (!consulta("DarF_ObterRazaoSocial", "132", "Cliche", v))
        return false;
    const int lf = v.indexOf(QLatin1Char('\n'));
    sRazaoSocial = v.mid(lf < 0 ? 0 : lf, 40).trimmed();
    Log(QStringLiteral("DarF_ObterRazaoSocial"), QStringLiteral("RazaoSocial = ") + sRazaoSocial);
    return true;
}

bool DarF_DataHoraReducao(QString &sData, QString &sHora)
{
    QString v;
    if (!consulta("DarF_DataHoraReducao", "154", "Valor", v))
        return false;
    sData = dataComBarras(v.mid(0, 8));
    sHora = ComSeparadores(v.mid(8, 6), QLatin1Char(':'));
    Log(QStringLiteral("DarF_DataHoraReducao"), QStringLiteral("Data = ") + sData + QStringLiteral(" Hora = ") + sHora);
    return true;
}

bool DarF_DataHoraImpressora(QString &sData, QString &sHora)
{
    const QString rotulo = QStringLiteral("DarF_DataHoraImpressora");
    QByteArray d = Nulos(8), h = Nulos(6);
    Log(rotulo, Chamada("rDataHoraImpressora_ECF_Daruma", {Q(QString()), Q(QString())}));
    auto f = entrada<TSaida2>("rDataHoraImpressora_ECF_Daruma", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const bool ok = DarF_AnalisarRetorno(f(d.data(), h.data()), true);
    if (ok) {
        const QString data = Buffer(d).trimmed(), hora = Buffer(h).trimmed();
        Log(rotulo, QStringLiteral("Data = ") + data + QStringLiteral(" Hora = ") + hora);
        sData = dataComBarras(data);
        sHora = ComSeparadores(hora, QLatin1Char(':'));
    }
    return Resultado(rotulo, ok);
}

bool DarF_RetornarAliquotas(QString &sAliquotas)
{
    const QString rotulo = QStringLiteral("DarF_RetornarAliquotas");
    const bool ok = lerSaida(rotulo, "rLerAliquotas_ECF_Daruma", 150, sAliquotas);
    if (ok)
        Log(rotulo, QStringLiteral("Aliquotas = ") + sAliquotas);
    return Resultado(rotulo, ok);
}

bool DarF_TipoUltimoDocumento(QString &sTipo)
{
    const QString rotulo = QStringLiteral("DarF_TipoUltimoDocumento");
    QString v;
    bool ok = lerSaida(rotulo, "rTipoUltimoDocumentoStr_ECF_Daruma", 4, v);
    Log(rotulo, QStringLiteral("sTipo = ") + v);
    if (ok && v.isEmpty())
        ok = false;
    if (ok)
        sTipo = v;
    return Resultado(rotulo, ok);
}

bool DarF_VendaBruta(QString &sValor, bool bAnalisarRetorno)
{
    const QString rotulo = QStringLiteral("DarF_VendaBruta");
    Log(rotulo, QStringLiteral("AnalisarRetorno = ") + B(bAnalisarRetorno));
    QByteArray buf = Nulos(18);
    Log(rotulo, Chamada("rRetornarVendaBruta_ECF_Daruma", {Q(QString())}));
    auto f = entrada<TSaida>("rRetornarVendaBruta_ECF_Daruma", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const int r = f(buf.data());
    sValor = Buffer(buf).trimmed();
    bool ok = true;
    if (bAnalisarRetorno)
        ok = DarF_AnalisarRetorno(r, true);
    else
        Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    return Resultado(rotulo, ok);
}

} // namespace Untdarumaframework
