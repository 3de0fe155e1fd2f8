// The restaurant twins of the Bematech driver (model code 4): the coupon of a table and its items,
// the table check, the table transfer, the printer's menu, the open-tables report and the lines of
// the bound receipt. Each sends the library's restaurant command of the same name.
#include "fiscal/ecf/drivers/DriverComum.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untbematech_comum.h"

#include "core/Currency.h"
#include "core/Untfuncoes_number.h"

#include <QFile>
#include <QTextStream>

namespace Untbematech {

using namespace comum;

namespace {

using TInt = int (*)(int);

// Logs the call with the quoted texts, sends it and judges its code with messages.
bool restaurante(const QString &rotulo, const char *funcao, const QStringList &args)
{
    QStringList q;
    for (const QString &a : args)
        q << Q(a);
    Log(rotulo, Chamada(funcao, q));
    bool ok = false;
    const int r = DriverComum::ChamarTextos(Entrada(funcao, rotulo, true), args, ok);
    return ok ? Concluir(rotulo, r) : Resultado(rotulo, false);
}

// The quantity as a number with three decimals and the decimal comma; a text that is no number
// goes as given, trimmed.
QString quantidade(const QString &s)
{
    QString t = s.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const Currency q = Currency::fromString(t, &ok);
    return ok ? q.format(QStringLiteral("#########0.000")) : s.trimmed();
}

QStringList item(const QString &sMesa, const QString &sCodigo, const QString &sDescricao, const QString &sAliquota,
                 const QString &sQuantidade, const QString &sValorUnitario, const QString &sAcresDesc,
                 const QString &sValorAcresDesc)
{
    return {sMesa.trimmed(), sCodigo.trimmed(), sDescricao.trimmed(), sAliquota.trimmed(), quantidade(sQuantidade),
            sValorUnitario.trimmed(), sAcresDesc.trimmed(), sValorAcresDesc.trimmed()};
}

} // namespace

bool BemR_AbrirCupom(const QString &sCPF_CNPJ, const QString &sMesa)
{
    return restaurante(QStringLiteral("BemR_AbrirCupom"), "Bematech_FIR_AbreCupomRestaurante",
                       {Untfuncoes::StrZero(sMesa, 4), sCPF_CNPJ});
}

bool BemR_RegistrarItem(const QString &sMesa, const QString &sCodigo, const QString &sDescricao,
                        const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario,
                        const QString &sAcresDesc, const QString &sValorAcresDesc)
{
    return restaurante(QStringLiteral("BemR_RegistrarItem"), "Bematech_FIR_RegistraVenda",
                       item(sMesa, sCodigo, sDescricao, sAliquota, sQuantidade, sValorUnitario, sAcresDesc, sValorAcresDesc));
}

bool BemR_CancelarItem(const QString &sMesa, const QString &sCodigo, const QString &sDescricao,
                       const QString &sAliquota, const QString &sQuantidade, const QString &sValorUnitario,
                       const QString &sAcresDesc, const QString &sValorAcresDesc)
{
    return restaurante(QStringLiteral("BemR_CancelarItem"), "Bematech_FIR_CancelaVenda",
                       item(sMesa, sCodigo, sDescricao, sAliquota, sQuantidade, sValorUnitario, sAcresDesc, sValorAcresDesc));
}

bool BemR_AbrirConferencia(const QString &sMesa)
{
    return restaurante(QStringLiteral("BemR_AbrirConferencia"), "Bematech_FIR_AbreConferenciaMesa", {sMesa.trimmed()});
}

bool BemR_FecharConferencia(const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor)
{
    return restaurante(QStringLiteral("BemR_FecharConferencia"), "Bematech_FIR_FechaConferenciaMesa",
                       {sAcresDesc.trimmed(), sTipoAcresDesc.trimmed(), sValor.trimmed()});
}

bool BemR_TransferenciaMesa(const QString &sOrigem, const QString &sDestino)
{
    return restaurante(QStringLiteral("BemR_TransferenciaMesa"), "Bematech_FIR_TransferenciaMesa",
                       {sOrigem.trimmed(), sDestino.trimmed()});
}

bool BemR_ImprimirCardapio()
{
    return restaurante(QStringLiteral("BemR_ImprimirCardapio"), "Bematech_FIR_ImprimeCardapio", {});
}

bool BemR_ImprimirRelMesasAbertas(int iTipo)
{
    const QString rotulo = QStringLiteral("BemR_ImprimirRelMesasAbertas");
    Log(rotulo, QStringLiteral("Bematech_FIR_RelatorioMesasAbertas( %1 )").arg(iTipo));
    auto f = entrada<TInt>("Bematech_FIR_RelatorioMesasAbertas", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    return Concluir(rotulo, f(iTipo));
}

bool BemR_ImprimirTextoNF(const QString &sTexto)
{
    // unlike the ordinary bound receipt, the line is not filled to the printer's width
    const QString linha = sTexto.trimmed().isEmpty() ? QStringLiteral(" ") : sTexto;
    return umTexto(QStringLiteral("BemR_ImprimirTextoNF"), "Bematech_FI_UsaComprovanteNaoFiscalVinculado", linha);
}

bool BemR_ItensMesa(const QString &sMesa, QStringList &Linhas)
{
    Linhas.clear();
    const QString rotulo = QStringLiteral("BemR_ItensMesa");
    const QString arquivo = Bem1_PathRetorno() + QStringLiteral("retorno.txt");
    QFile::remove(arquivo); // an answer left by another command is not this table's
    if (!restaurante(rotulo, "Bematech_FIR_RegistroVendaSerial", {sMesa.trimmed()}))
        return false;
    QFile arq(arquivo);
    if (!arq.open(QIODevice::ReadOnly | QIODevice::Text))
        return Resultado(rotulo, false);
    QTextStream in(&arq);
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd()) {
        const QString linha = in.readLine().trimmed();
        if (!linha.isEmpty())
            Linhas << linha;
    }
    arq.close();
    QFile::remove(arquivo);
    Log(rotulo, QStringLiteral("Itens = %1").arg(Linhas.size()));
    return true;
}

} // namespace Untbematech
