// Bound and unbound non-fiscal receipts, totalisers and management reports of the Bematech driver.
#include "fiscal/ecf/drivers/Untbematech.h"

#include "core/Currency.h"
#include "fiscal/ecf/drivers/Untbematech_comum.h"

#include <QRegularExpression>

namespace Untbematech {

using namespace comum;

namespace {
using TIndiceTexto = int (*)(int, const char *);

int colunas()
{
    return CodigoECF() == 9 ? 56 : 48;
}

// Reads the non-fiscal totalisers into records separated by commas; false when the call failed.
bool lerTotalizadores(const QString &rotulo, int tamanho, QStringList &registros)
{
    QByteArray buf = Brancos(tamanho);
    auto f = entrada<TSaida>("Bematech_FI_VerificaRecebimentoNaoFiscalMFD", rotulo);
    if (!f)
        return false;
    iRetornoBematech = f(buf.data());
    if (!Bem1_AnalisarRetorno(iRetornoBematech, true))
        return false;
    const QString texto = Buffer(buf);
    registros = texto.trimmed().isEmpty() ? QStringList() : texto.split(QLatin1Char(','));
    return true;
}
} // namespace

bool Bem1_AbrirCupomNFV(const QString &sFormaPagto, const QString &sValor, const QString &sCOO)
{
    QString forma = sFormaPagto.left(16).trimmed();
    if (forma.toUpper() == QLatin1String("DINHEIRO"))
        forma = QStringLiteral("Dinheiro");
    const QString coo = sValor.trimmed().isEmpty() ? QString() : sCOO;
    return tresTextos(QStringLiteral("Bem1_AbrirCupomNFV"), "Bematech_FI_AbreComprovanteNaoFiscalVinculado", forma,
                      sValor, coo);
}

bool Bem1_ImprimirTextoNF(const QString &sTexto)
{
    const QString linha = sTexto.trimmed().isEmpty() ? QString(colunas(), QLatin1Char(' '))
                                                     : sTexto.leftJustified(colunas(), QLatin1Char(' '));
    return umTexto(QStringLiteral("Bem1_ImprimirTextoNF"), "Bematech_FI_UsaComprovanteNaoFiscalVinculado", linha);
}

bool Bem1_FecharCupomNFV(bool bVerificarStatus)
{
    const QString rotulo = QStringLiteral("Bem1_FecharCupomNFV");
    Log(rotulo, QStringLiteral("VerStatus = ") + B(bVerificarStatus));
    Log(rotulo, Chamada("Bematech_FI_FechaComprovanteNaoFiscalVinculado"));
    auto f = entrada<T0>("Bematech_FI_FechaComprovanteNaoFiscalVinculado", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const int r = f();
    if (bVerificarStatus)
        return Concluir(rotulo, r);
    iRetornoBematech = r;
    Log(rotulo, QStringLiteral("Retorno = %1").arg(r));
    return Resultado(rotulo, true);
}

bool Bem1_EstornarCNFV(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco, bool bExibirMsg)
{
    return tresTextos(QStringLiteral("Bem1_EstornarCNFV"), "Bematech_FI_EstornoNaoFiscalVinculadoMFD", sCPF_CNPJ,
                      sNome, sEndereco, bExibirMsg);
}

bool Bem1_ComprovanteNFNaoVinculadoAberto()
{
    const QString rotulo = QStringLiteral("Bem1_ComprovanteNFNaoVinculadoAberto");
    if (!MFD())
        return Resultado(rotulo, false);
    int status = 0;
    Log(rotulo, QStringLiteral("Bematech_FI_StatusEstendidoMFD( 0 )"));
    auto f = entrada<TInteiro>("Bematech_FI_StatusEstendidoMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(&status);
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    Log(rotulo, QStringLiteral("iStatus = %1").arg(status));
    return Resultado(rotulo, ok && (status & 1));
}

bool Bem1_RecebimentoNaoFiscal(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco,
                               const QString &sIndiceTotalizador, const QString &sMensagem,
                               const QStringList &slValores, const QStringList &slFormas)
{
    const QString rotulo = QStringLiteral("Bem1_RecebimentoNaoFiscal");
    Currency total;
    for (const QString &v : slValores) {
        bool ok = false;
        const Currency c = Currency::fromString(QString(v).remove(QLatin1Char(',')).trimmed(), &ok);
        if (ok)
            total += Currency::fromRaw(c.raw() / 100);
    }
    QString centavos = total.format(QStringLiteral("0.00"));
    centavos.remove(QRegularExpression(QStringLiteral("[^0-9]")));

    if (!tresTextos(rotulo, "Bematech_FI_AbreRecebimentoNaoFiscalMFD", sCPF_CNPJ, sNome, sEndereco))
        return false;

    Log(rotulo, Chamada("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD", {Q(sIndiceTotalizador), Q(centavos)}));
    auto efetua = entrada<T2>("Bematech_FI_EfetuaRecebimentoNaoFiscalMFD", rotulo);
    if (!efetua || !Concluir(rotulo, efetua(A(sIndiceTotalizador).constData(), A(centavos).constData())))
        return efetua ? false : Resultado(rotulo, false);

    Log(rotulo, Chamada("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD",
                        {Q(QStringLiteral("A")), Q(QStringLiteral("$")), Q(QStringLiteral("0")), Q(QStringLiteral("0"))}));
    auto inicia = entrada<T4>("Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD", rotulo);
    if (!inicia || !Concluir(rotulo, inicia("A", "$", "0", "0")))
        return inicia ? false : Resultado(rotulo, false);

    auto paga = entrada<T4>("Bematech_FI_EfetuaFormaPagamentoMFD", rotulo);
    if (!paga)
        return Resultado(rotulo, false);
    for (int i = 0; i < slFormas.size(); ++i) {
        const QString valor = QString(slValores.value(i)).remove(QLatin1Char(','));
        Log(rotulo, Chamada("Bematech_FI_EfetuaFormaPagamentoMFD",
                            {Q(slFormas.at(i)), Q(valor), Q(QStringLiteral("1")), Q(QString())}));
        if (!Concluir(rotulo, paga(A(slFormas.at(i)).constData(), A(valor).constData(), "1", "")))
            return false;
    }

    Log(rotulo, QStringLiteral("Bematech_FI_FechaRecebimentoNaoFiscalMFD ( ") + Q(sMensagem) + QStringLiteral(" )"));
    auto fecha = entrada<T1>("Bematech_FI_FechaRecebimentoNaoFiscalMFD", rotulo);
    if (!fecha)
        return Resultado(rotulo, false);
    return Concluir(rotulo, fecha(A(sMensagem).constData()));
}

bool Bem1_CancelaRecebimentoNaoFiscalMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco)
{
    return tresTextos(QStringLiteral("Bem1_CancelaRecebimentoNaoFiscalMFD"), "Bematech_FI_CancelaRecebimentoNaoFiscalMFD",
                      sCPF_CNPJ, sNome, sEndereco);
}

bool Bem1_RetornaIndiceComprovanteNaoFiscal(const QString &sTotalizador, QString &sIndice)
{
    const QString rotulo = QStringLiteral("Bem1_RetornaIndiceComprovanteNaoFiscal");
    Log(rotulo, Chamada("Bematech_FI_VerificaRecebimentoNaoFiscalMFD"));
    QStringList registros;
    if (!lerTotalizadores(rotulo, 1078, registros))
        return Resultado(rotulo, false);
    const QString procurado = sTotalizador.trimmed().toUpper().left(19);
    for (int i = 0; i < registros.size(); ++i) {
        if (registros.at(i).left(19).trimmed().toUpper() == procurado) {
            sIndice = (QStringLiteral("0") + QString::number(i + 1)).right(2);
            return Resultado(rotulo, true);
        }
    }
    return Resultado(rotulo, false);
}

bool Bem1_RegistrarTotalizadorNaoFiscal(const QString &sTotalizador, int &iIndice)
{
    const QString rotulo = QStringLiteral("Bem1_RegistrarTotalizadorNaoFiscal");
    Log(rotulo, QStringLiteral("Bematech_FI_VerificaRecebimentoNaoFiscalMFD( )"));
    QStringList registros;
    if (!lerTotalizadores(rotulo, 1077, registros) || registros.isEmpty())
        return Resultado(rotulo, false);
    int indice = registros.size() + 1;
    for (int i = 0; i < registros.size(); ++i) {
        if (registros.at(i).left(19).trimmed().isEmpty()) {
            indice = i + 1;
            break;
        }
    }
    iIndice = indice;
    Log(rotulo, QStringLiteral("Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms( %1, ").arg(indice) + Q(sTotalizador)
                    + QStringLiteral(" )"));
    auto f = entrada<TIndiceTexto>("Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms", rotulo);
    if (!f) {
        iIndice = -1;
        return Resultado(rotulo, false);
    }
    iRetornoBematech = f(indice, A(sTotalizador).constData());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    if (!ok)
        iIndice = -1;
    return Resultado(rotulo, ok);
}

bool Bem1_RelGerencial(const QString &sTexto)
{
    const QString texto = sTexto.trimmed().isEmpty() ? QStringLiteral(" ") : sTexto;
    return umTexto(QStringLiteral("Bem1_RelGerencial"), "Bematech_FI_RelatorioGerencial", texto);
}

bool Bem1_AbrirRelGerencial()
{
    return Bem1_RelGerencial(QStringLiteral(" "));
}

bool Bem1_AbrirRelGerencial4200()
{
    return Bem1_RelGerencial(QStringLiteral("GERENCIAL X"));
}

bool Bem1_ImprTextoRelGerencial(const QString &sTexto)
{
    return Bem1_RelGerencial(sTexto);
}

bool Bem1_MFD_AbrirRelGerencial(const QString &sNomeRelatorio)
{
    const QString rotulo = QStringLiteral("Bem1_MFD_AbrirRelGerencial");
    Log(rotulo, QStringLiteral("NomeRelatorio = ") + sNomeRelatorio);
    QString sRel;
    const bool lido = lerSaida(rotulo, "Bematech_FI_VerificaRelatorioGerencialMFD", Brancos(659), QString(), sRel);
    Log(rotulo, QStringLiteral("sRel = ") + sRel);
    if (!lido)
        return Resultado(rotulo, false);
    const int achado = RelatorioDeNome(sRel, sNomeRelatorio);
    const QString sIndice = QString::number(achado > 0 ? achado : 1);
    Log(rotulo, QStringLiteral("Bematech_FI_AbreRelatorioGerencialMFD( ") + sIndice);
    auto f = entrada<T1>("Bematech_FI_AbreRelatorioGerencialMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    return Concluir(rotulo, f(A(sIndice).constData()));
}

} // namespace Untbematech
