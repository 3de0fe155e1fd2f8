#include "fiscal/ecf/drivers/DriverDataregis.h"

#include "core/TMDIdentity.h"
#include "fiscal/ecf/drivers/Untdataregis.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

using namespace Untdataregis;

namespace {

// Digits of a text amount ("0,00" and "0" are no amount).
bool temValor(const QString &s)
{
    QString d = s;
    d.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    return d.trimmed().toLongLong() > 0;
}

} // namespace

QString DriverDataregis::Marca() const { return QStringLiteral("DATAREGIS"); }
bool DriverDataregis::AnalisarRetorno(int iRetorno, bool bExibirMsg) { return Dre_AnalisarRetorno(iRetorno, 1, bExibirMsg); }
// The terminal's configured port, and the driver's own answer: a fixed port 1 would never reach a
// printer on another port, and an opening always told as failed would keep the start-up from
// cancelling a document left open or finishing the legal records a fall left half written.
bool DriverDataregis::AbrirPorta() { return Dre_AbrirPorta(qint16(MDIdentity->iECFPorta)); }
bool DriverDataregis::FecharPorta() { return Dre_FecharPorta(); }
QString DriverDataregis::PathRetorno() { return Dre_PathRetorno(); }
bool DriverDataregis::AbrirCupom(const QString &sCPF_CNPJ) { return Dre_AbreCupomFiscal(CanalSerial, QString(), sCPF_CNPJ, QString()); }
// The printer takes the consumer's whole identification at the opening.
bool DriverDataregis::AbrirCupomMFD(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return Dre_AbreCupomFiscal(CanalSerial, sEndereco, sCPF_CNPJ, sNome); }
bool DriverDataregis::IdentificaConsumidor(const QString &sCPF_CNPJ, const QString &sNome, const QString &sEndereco) { return Dre_IdentificaConsumidor(CanalSerial, sEndereco, sCPF_CNPJ, sNome); }

// The item as the library's sale command takes it: an ICMS item ("True", no programmed-rate
// number) of department "01" with no department name, the whole description, and the tax code as
// the rate's percentage, the untaxed groups by their codes "-2" (F), "-3" (I) and "-4" (N), any
// other code as the sale gave it; then the item's adjustment, its kind ("%" or "$") and value.
// The library's adjustment is a surcharge, a discount being the same value with its minus sign:
// "D" puts that sign before the value, or a discount on the item would be printed as a surcharge
// and raise the amount the customer pays.
bool DriverDataregis::RegistrarItemECF(const DadosItemECF &d)
{
    ItemDataregis i;
    QString aliquota = d.sCodigoAliquota.trimmed();
    const QChar primeiro = aliquota.isEmpty() ? QChar() : aliquota.at(0).toUpper();
    if (primeiro == QLatin1Char('F'))
        aliquota = QStringLiteral("-2");
    else if (primeiro == QLatin1Char('I'))
        aliquota = QStringLiteral("-3");
    else if (primeiro == QLatin1Char('N'))
        aliquota = QStringLiteral("-4");
    i.AliquotaICMS = QStringLiteral("True");
    i.CodDepartamento = QStringLiteral("01");
    i.CodProduto = d.sCodigo;
    i.NomeProduto = d.sDescricao;
    i.PercentualAliquota = aliquota;
    i.PrecoUnitario = d.sValorUnitario;
    i.Quantidade = d.sQuantidade;
    i.Unidade = d.sUnidade;
    i.TipoAcrescimo = d.sTipoDesconto.trimmed();
    const QString valor = d.sValorDesconto.trimmed();
    const bool desconto = d.sDescAcres.trimmed().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    i.ValorAcrescimo = desconto && temValor(valor) ? QLatin1Char('-') + valor : valor;
    return Dre_VendeItem(CanalSerial, i);
}

bool DriverDataregis::CancelarItem(const QString &sNumeroItem) { return Dre_CancelaItemFiscal(CanalSerial, sNumeroItem, QString()); }
bool DriverDataregis::CancelarItemQuantidade(const QString &sNumeroItem, const QString &sQuantidade) { return Dre_CancelaItemFiscal(CanalSerial, sNumeroItem, sQuantidade); }
bool DriverDataregis::CancelarCupom(bool bVerificarStatus, bool bExibirMsg) { return Dre_CancelaCupom(CanalSerial, bVerificarStatus, bExibirMsg); }
bool DriverDataregis::FinalizarCupom(const DadosFinalizarCupomECF &Cupom)
{
    return Dre_FinalizarCupom(CanalSerial, Cupom.sNumSerie, Cupom.sCOO, Cupom.sCCF, Cupom.sAcresDesc, Cupom.sTipoAcresDesc,
                              Cupom.sValorAcresDesc, Cupom.Finalizadores, Cupom.slMensagem);
}
bool DriverDataregis::NumeroCupom(QString &sCOO) { return Dre_NumeroCupom(CanalSerial, sCOO); }
bool DriverDataregis::CupomFiscalAberto(bool &bErroComunicacao) { return Dre_CupomFiscalAberto(CanalSerial, bErroComunicacao); }
bool DriverDataregis::AbrirGaveta() { return Dre_AbreGaveta(CanalSerial, QString()); }
// The day opens with the supply of its initial cash; without one there is nothing to send.
bool DriverDataregis::AberturaDoDia(const QString &sValor, const QString &) { return !temValor(sValor) || Dre_Suprimento(CanalSerial, sValor); }
bool DriverDataregis::LeituraX() { return Dre_EmiteLeituraX(CanalSerial, QString(), QString(), QString()); }
bool DriverDataregis::ReducaoZ(const QString &) { return Dre_EmiteReducaoZ(CanalSerial, QString(), QString()); }
bool DriverDataregis::Sangria(const QString &sValor) { return Dre_Sangria(CanalSerial, sValor); }
bool DriverDataregis::Suprimento(const QString &sValor, const QString &) { return Dre_Suprimento(CanalSerial, sValor); }
bool DriverDataregis::ImprimirTextoNF(const QString &sTexto) { return Dre_ImprimeTexto(CanalSerial, sTexto); }
bool DriverDataregis::AbrirRelGerencial() { return Dre_AbreGerencial(CanalSerial, QString(), QString()); }
bool DriverDataregis::MFD_AbrirRelGerencial(const QString &sNomeRelatorio) { return Dre_AbreGerencial(CanalSerial, QString(), sNomeRelatorio); }
bool DriverDataregis::ImprTextoRelGerencial(const QString &sTexto) { return Dre_ImprimeTexto(CanalSerial, sTexto); }
bool DriverDataregis::ProgramarHorarioVerao() { return Dre_AcertaHorarioVerao(CanalSerial, QString()); }
bool DriverDataregis::RetornarFormasPagtoECF(QString &sFormas) { return Dre_RetornarFormasPagtoECF(sFormas); }
bool DriverDataregis::NumeroCER(const QString &sNomeRelatorio, QString &sCER) { return Dre_NumeroCER(CanalSerial, sNomeRelatorio, sCER); }
bool DriverDataregis::NumSerie(QString &sNumSerie) { return Dre_NumSerie(CanalSerial, sNumSerie); }
bool DriverDataregis::NumSerieVerFirmWare(QString &sNumSerie, QString &sVersao) { return Dre_NumSerieVerFirmWare(CanalSerial, sNumSerie, sVersao); }
bool DriverDataregis::DataHoraImpressora(QString &sData, QString &sHora) { return Dre_DataHoraImpressora(CanalSerial, sData, sHora); }
bool DriverDataregis::DataHoraReducao(QString &sData, QString &sHora) { return Dre_DataHoraReducao(CanalSerial, sData, sHora); }
bool DriverDataregis::DataMovimento(QString &sData) { return Dre_DataMovimento(CanalSerial, sData, QString()); }
bool DriverDataregis::VendaBruta(QString &sValor, bool) { return Dre_VendaBruta(CanalSerial, sValor); }
bool DriverDataregis::DiaAberto(bool &bDiaAberto) { return Dre_DiaAberto(CanalSerial, bDiaAberto); }
bool DriverDataregis::LeituraMFData(const QString &sDataInicial, const QString &sDataFinal, bool bCompleta) { return Dre_EmiteLeituraMF(CanalSerial, sDataFinal, sDataInicial, QString(), bCompleta ? QStringLiteral("False") : QStringLiteral("True"), QString(), QString(), QString()); }
bool DriverDataregis::LeituraMFReducao(const QString &sInicial, const QString &sFinal, bool bCompleta) { return Dre_EmiteLeituraMF(CanalSerial, QString(), QString(), QString(), bCompleta ? QStringLiteral("False") : QStringLiteral("True"), QString(), sFinal, sInicial); }
bool DriverDataregis::DownloadMFD(const QString &sTipo, const QString &sInicial, const QString &sFinal, const QString &sArquivo) { return Dre_DownloadMFD(sArquivo, sTipo, sInicial, sFinal); }
