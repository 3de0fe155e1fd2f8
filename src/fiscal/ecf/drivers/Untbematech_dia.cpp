// Day, cash and programming operations of the Bematech driver.
#include "fiscal/ecf/drivers/Untbematech.h"

#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/drivers/Untbematech_comum.h"

namespace Untbematech {

using namespace comum;

namespace {
using TTextoInteiro = int (*)(const char *, int);
} // namespace

bool Bem1_AberturaDoDia(const QString &sValor, const QString &sFormaPagto)
{
    return doisTextos(QStringLiteral("Bem1_AberturaDoDia"), "Bematech_FI_AberturaDoDia", sValor, sFormaPagto);
}

bool Bem1_LeituraX()
{
    return semArgumento(QStringLiteral("Bem1_LeituraX"), "Bematech_FI_LeituraX");
}

bool Bem1_ReducaoZ(const QString &)
{
    // the printer reduces by its own clock: date and time go empty
    return doisTextos(QStringLiteral("Bem1_ReducaoZ"), "Bematech_FI_ReducaoZ", QString(), QString());
}

bool Bem1_Sangria(const QString &sValor)
{
    return umTexto(QStringLiteral("Bem1_Sangria"), "Bematech_FI_Sangria", sValor);
}

bool Bem1_Suprimento(const QString &sValor, const QString &sFormaPagto)
{
    return doisTextos(QStringLiteral("Bem1_Suprimento"), "Bematech_FI_Suprimento", sValor, sFormaPagto);
}

bool Bem1_ProgramarAliquota(const QString &sAliquota)
{
    const QString aliquota = Untfuncoes::StrZero(sAliquota, 4);
    Log(QStringLiteral("Bem1_FI_ProgramaAliquota"),
        QStringLiteral("Bematech_FI_ProgramaAliquota( ") + aliquota + QStringLiteral(" , 0) "));
    auto f = entrada<TTextoInteiro>("Bematech_FI_ProgramaAliquota", QStringLiteral("Bem1_ProgramarAliquota"));
    if (!f)
        return Resultado(QStringLiteral("Bematech_FI_ProgramaAliquota"), false);
    return Concluir(QStringLiteral("Bematech_FI_ProgramaAliquota"), f(A(aliquota).constData(), 0));
}

bool Bem1_ProgramarRelatorioGerencial(const QString &sIndice, const QString &sNome)
{
    const QString rotulo = QStringLiteral("Bem1_ProgramarRelatorioGerencial");
    Log(rotulo, QStringLiteral("Bematech_FI_NomeiaRelatorioGerencialMFD( ") + sIndice + QLatin1Char(',') + sNome
                    + QLatin1Char(')'));
    auto f = entrada<T2>("Bematech_FI_NomeiaRelatorioGerencialMFD", rotulo);
    if (!f)
        return Resultado(QStringLiteral("Bematech_FI_NomeiaRelatorioGerencialMFD"), false);
    return Concluir(QStringLiteral("Bematech_FI_NomeiaRelatorioGerencialMFD"),
                    f(A(sIndice).constData(), A(sNome).constData()));
}

bool Bem1_ProgramarFormaPagamento(const QString &sFormaPagto, const QString &sOperacaoTEF)
{
    const QString rotulo = QStringLiteral("Bem1_ProgramarFormaPagamento");
    Log(rotulo, QStringLiteral("Bematech_FI_ProgramaFormaPagamentoMFD( ") + sFormaPagto + QStringLiteral(" , ")
                    + sOperacaoTEF + QLatin1Char(')'));
    auto f = entrada<T2>("Bematech_FI_ProgramaFormaPagamentoMFD", rotulo);
    if (!f)
        return Resultado(QStringLiteral("Bematech_FI_ProgramaFormaPagamentoMFD"), false);
    return Concluir(QStringLiteral("Bematech_FI_ProgramaFormaPagamentoMFD"),
                    f(A(sFormaPagto).constData(), A(sOperacaoTEF).constData()));
}

bool Bem1_ProgramarHorarioVerao()
{
    return semArgumento(QStringLiteral("Bem1_ProgramarHorarioVerao"), "Bematech_FI_ProgramaHorarioVerao");
}

bool Bem1_ProgramarArredondamento(bool bExibirMsg)
{
    return semArgumento(QStringLiteral("Bem1_ProgramarArredondamento"), "Bematech_FI_ProgramaArredondamento",
                        bExibirMsg);
}

bool Bem1_ProgramarTruncamento(bool bExibirMsg)
{
    return semArgumento(QStringLiteral("Bem1_ProgramarTruncamento"), "Bematech_FI_ProgramaTruncamento", bExibirMsg);
}

bool Bem1_RetornarFormasPagtoECF(QString &sFormas)
{
    const QString rotulo = QStringLiteral("Bem1_RetornarFormasPagtoECF");
    sFormas.clear();
    QByteArray buf = Brancos(3016);
    Log(rotulo, Chamada("Bematech_FI_VerificaFormasPagamento", {QStringLiteral("sInformacao")}));
    auto f = entrada<TSaida>("Bematech_FI_VerificaFormasPagamento", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(buf.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    Log(rotulo, QStringLiteral("sInformacao = ") + Q(Buffer(buf)));
    if (ok) {
        for (const QString &peca : Buffer(buf).split(QLatin1Char(','))) {
            const QString nome = peca.left(16).trimmed();
            const QString m = nome.toUpper();
            if (nome.isEmpty() || m == QLatin1String("VALOR RECEBIDO") || m == QLatin1String("TROCO"))
                continue;
            sFormas += nome + QLatin1Char(',');
        }
        Log(rotulo, QStringLiteral("Formas = ") + sFormas);
    }
    return Resultado(rotulo, ok);
}

bool Bem1_RetornarAliquotas(QString &sAliquotas)
{
    const QString rotulo = QStringLiteral("Bem1_RetornarAliquotas");
    QByteArray buf = ComBrancos(sAliquotas, 79);
    Log(rotulo, Chamada("Bematech_FI_RetornoAliquotas", {Q(Buffer(buf))}));
    auto f = entrada<TSaida>("Bematech_FI_RetornoAliquotas", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(buf.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    Log(rotulo, QStringLiteral("Aliquotas = ") + Buffer(buf));
    sAliquotas = Buffer(buf);
    return Resultado(rotulo, ok);
}

} // namespace Untbematech
