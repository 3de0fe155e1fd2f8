#pragma once
// The fiscal printer facade: one function per printer operation, the model code first. Each
// dispatches on the code to the maker's driver, or answers a fixed value without a call, and
// keeps the fiscal rules (registered printer, grand total, clock, movement date, Z reduction).
#include "core/Currency.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Untecf {

// ---- Models (no driver call) ----
QString EcfMarca(int Modelo);
QString EcfMarcaExtenso(int Modelo);
bool EcfRestaurante(int Modelo);
bool EcfBematech(int Modelo);
int QuantidadeColunas(int Modelo);
QString AtivarNegrito(int Modelo);
QString AtivarNegrito(int Modelo, const QString &Texto);
QString DesativarNegrito(int Modelo);

// ---- Port and presence ----
[[nodiscard]] bool EcfAbrirPorta(int Modelo);
[[nodiscard]] bool EcfFecharPorta(int Modelo);
[[nodiscard]] bool VerificaECFLigado(int Modelo);
[[nodiscard]] bool AnalisarRetorno(int Modelo);

// ---- Fiscal coupon ----
[[nodiscard]] bool AbrirCupom(int Modelo, const QString &CPF_CNPJ, const QString &Mesa, const QString &Nome,
                const QString &Endereco);
[[nodiscard]] bool IdentificaConsumidor(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco);
// An item for the coupon; the quantity and prices as the printer takes them (texts). The usual
// values of the sale screens are the defaults.
struct DadosRegistrarItem
{
    int Modelo = 0;
    QString Codigo{};
    QString Descricao{};
    QString Aliquota{};
    QString TipoQtde{};
    QString Qtde{};
    QString CasasDecimais = QStringLiteral("2");
    QString VlrUnit{};
    QString TipoDesconto = QStringLiteral("%");
    QString ValorDesconto = QStringLiteral("0");
    QString Mesa = QStringLiteral("0");
    QString DescAcres = QStringLiteral("D");
    QString ValorDescAcres = QStringLiteral("0");
    QString Unidade{};
    int NumItem = 0;
};
[[nodiscard]] bool RegistrarItem(const DadosRegistrarItem &Item);

// An item to cancel: NumItem on the coupon; the restaurant printers name it again in full.
struct DadosCancelarItem
{
    int Modelo = 0;
    QString NumItem{};
    QString Codigo{};
    QString Descricao{};
    QString Aliquota{};
    QString Qtde{};
    QString VlrUnit{};
    QString Mesa = QStringLiteral("0");
    QString DescAcres = QStringLiteral("D");
    QString Valor = QStringLiteral("0");
};
[[nodiscard]] bool CancelarItem(const DadosCancelarItem &Item);
[[nodiscard]] bool SubTotalCupomFiscal(int Modelo, Currency &SubTotal);
// Compares the coupon's total on the printer (its subtotal plus the coupon's surcharge, less its
// discount) with the sale's total about to be stored; true when they agree. A difference is written
// to the printer's log with both amounts, so a sale stored apart from its coupon can be found.
[[nodiscard]] bool ConferirTotalCupom(int Modelo, Currency SubTotalECF, Currency AcrescimoMenosDesconto, Currency TotalVenda);

// The closing of the coupon: the surcharge or discount (DescAcres "A"/"D", TipoDescAcres "$"/"%",
// Valor), the payments, the footer message and the buyer's identification.
struct DadosFinalizarCupom
{
    int Modelo = 0;
    QString NumSerie{};
    QString COO{};
    QString CCF{};
    QString DescAcres = QStringLiteral("D");
    QString TipoDescAcres = QStringLiteral("$");
    QString Valor = QStringLiteral("0,00");
    taFinalizadores Finalizadores{};
    QStringList Mensagem{};
    bool Flag = false;
    QString CPF_CNPJ{};
    QString Nome{};
    QString Endereco{};
    Currency VlrBruto{};
    const QStringList *RespostaTEF = nullptr;
    bool CallCenter = false;
    bool Bloquear = false;
};
// Finalizado when the printer closed the coupon; ImprimiuViaReduzida when the footer carried the
// short card receipt, so that it is not printed again.
struct ResultadoFinalizarCupom
{
    bool Finalizado = false;
    bool ImprimiuViaReduzida = false;
    // False when the coupon closed but its grand total could not be written to the registration
    // file: the terminal is marked for a grand-total refresh, which its next check carries out.
    bool GTGravado = true;
    explicit operator bool() const { return Finalizado; }
};
[[nodiscard]] ResultadoFinalizarCupom FinalizarCupom(const DadosFinalizarCupom &Cupom);
[[nodiscard]] bool CancelarCupom(int Modelo, bool NaoRegistrar, const QString &COO, bool VerificarStatus, bool ExibirMensagem);
// The coupon a sale opened on the terminal's printer and will not store: cancelled, and the
// journal's opening intent cleared once the printer took the cancellation. A refusal (shown by the
// driver) keeps the intent, so that the next start cancels the coupon the printer keeps open.
[[nodiscard]] bool CancelarCupomNaoGravado();
[[nodiscard]] bool NumeroCupom(int Modelo, QString &COO);
[[nodiscard]] bool CupomFiscalAberto(int Modelo);
void DestravarCupom(int Modelo);
Currency getICMSCupom();
[[nodiscard]] bool AcionarGuilhotina(int Modelo);
[[nodiscard]] bool AbrirGavetaFiscal(int Modelo);
[[nodiscard]] bool UltimoItemVendido(int Modelo, int &NumItem, bool ExibirMensagem);
[[nodiscard]] bool ObterTipoUltimoDocumento(int Modelo, QString &Tipo);

// ---- Non-fiscal documents ----
[[nodiscard]] bool AbrirCupomNFV(int Modelo, const QString &NumSerie, const QString &CCF, const QString &FormaPagto,
                   const QString &Valor, const QString &COO);
[[nodiscard]] bool ImprimirTextoNF(int Modelo, const QString &Texto);
[[nodiscard]] bool FuncFecharCupomNFV(int Modelo, const QString &Tipo);
void FecharCupomNFV(int Modelo, const QString &Tipo);
[[nodiscard]] bool EstornarCNFV(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco, bool Flag);
[[nodiscard]] bool AbrirRelGerencial(int Modelo);
[[nodiscard]] bool AbrirRelGerencialMFD(int Modelo, const QString &Relatorio, const QString &Tipo);
[[nodiscard]] bool ImprTextoRelGerencial(int Modelo, const QString &Texto);
[[nodiscard]] bool NumeroCER(int Modelo, const QString &Relatorio, QString &CER);
[[nodiscard]] bool Sangria(int Modelo, const QString &Valor, QString &COO);
[[nodiscard]] bool Suprimento(int Modelo, const QString &Valor, const QString &Texto, QString &COO);
[[nodiscard]] bool AberturaDoDia(int Modelo, const QString &Valor, const QString &Texto);
[[nodiscard]] bool RecebimentoNaoFiscal(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco,
                          const QString &Totalizador, const QString &Mensagem, const QStringList &Valores,
                          const QStringList &FormasPagto, QString &COO);
[[nodiscard]] bool CancelaRecebimentoNaoFiscalMFD(int Modelo, const QString &CPF_CNPJ, const QString &Nome,
                                    const QString &Endereco);
[[nodiscard]] bool RetornaIndiceComprovanteNaoFiscal(int Modelo, const QString &Totalizador, QString &Indice);
[[nodiscard]] bool RegistrarTotalizadorNaoFiscal(int Modelo, const QString &Totalizador);
[[nodiscard]] bool ComprovanteNFNaoVinculadoAberto(int Modelo);

// ---- Readings, identity and programming ----
[[nodiscard]] bool LeituraX(int Modelo);
[[nodiscard]] bool LeituraMFData(int Modelo, const QString &DataInicial, const QString &DataFinal, bool Completa);
[[nodiscard]] bool LeituraMFReducao(int Modelo, const QString &Inicial, const QString &Final, bool Completa);
// Readings into a file, detail- and fiscal-memory downloads, the signed detail-memory file (range
// kind "1" dates, "2" COO), the CAT-52 records of a date and the type-60 reports.
[[nodiscard]] bool LeituraMFDataSerial(int Modelo, const QString &DataInicial, const QString &DataFinal, const QString &Arquivo,
                         bool Completa);
[[nodiscard]] bool LeituraMFReducaoSerial(int Modelo, const QString &Inicial, const QString &Final, const QString &Arquivo,
                            bool Completa);
[[nodiscard]] bool DownloadMFD(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final, const QString &Arquivo);
[[nodiscard]] bool DownloadMFDBinario(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final,
                        const QString &Arquivo);
[[nodiscard]] bool DownloadMFBinario(int Modelo, const QString &Arquivo);
[[nodiscard]] bool ArquivoMFD(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final, const QString &Arquivo,
                bool LeituraMF);
[[nodiscard]] bool GerarRegistrosCAT52(int Modelo, const QString &Arquivo, const QDate &Data);
// The same for a whole period in one library call (Elgin).
[[nodiscard]] bool GerarRegistrosCAT52Periodo(int Modelo, const QString &Arquivo, const QDate &Inicio, const QDate &Fim);
[[nodiscard]] bool RelTipo60Mestre(int Modelo);
[[nodiscard]] bool RelTipo60Analitico(int Modelo);
// Restaurant printer: the table check with its amount, the table transfer, the menu and the
// open-tables report. The check's extra text (the additions and the amount to pay, written by the
// table module for the models that show it) is taken but not sent: the restaurant printer's own
// check closes with the surcharge alone.
[[nodiscard]] bool ImprimirConferenciaMesaFiscal(int Modelo, const QString &Mesa, const QString &Valor,
                                                 const QString &Texto = QString());
[[nodiscard]] bool TransferenciaMesaFiscal(int Modelo, const QString &Origem, const QString &Destino);
[[nodiscard]] bool ImprimirCardapio(int Modelo);
// An item a table holds in the restaurant printer's table memory.
struct ItemMesaFiscal
{
    QString Codigo, Descricao, Aliquota;
    Currency Qtde, VlrUnit;
};
// The items of the table on the restaurant printer (false when it does not answer or is no
// restaurant printer).
[[nodiscard]] bool ItensMesaFiscal(int Modelo, const QString &Mesa, QList<ItemMesaFiscal> &Itens);
[[nodiscard]] bool ImprimirRelMesasAbertas(int Modelo, int Tipo);
// The open tables of the store's open day as a management report of TMD.iECF (the model given is
// not used); Avisar says so when no table is open.
[[nodiscard]] bool ImpMesasAbertas(int Modelo, bool Avisar);
// Loading the menu into a restaurant printer: no printer model takes it.
[[nodiscard]] bool AdicionarProdutoCardapio(int Modelo, const QString &Codigo, const QString &Preco, const QString &Aliquota,
                              const QString &Texto);
[[nodiscard]] bool ZerarCardapio(int Modelo);
[[nodiscard]] bool DataHoraReducao(int Modelo, QString &Data, QString &Hora, bool Validar);
// The last reduction's date and time read without any message, for a check before fiscal work:
// a printer that never issued a reduction answers true with an empty date; false when the
// printer does not tell.
[[nodiscard]] bool DataHoraReducaoSemAviso(int Modelo, QString &Data, QString &Hora);
[[nodiscard]] bool DataHoraImpressora(int Modelo, QString &Data, QString &Hora, bool Validar);
[[nodiscard]] bool DataMovimento(int Modelo, QString &Data, bool Validar);
[[nodiscard]] bool NumSerieVerFirmWare(int Modelo, QString &NumSerie, QString &Firmware, bool Validar);
[[nodiscard]] bool NumeroSerie(int Modelo, QString &NumSerie, bool Validar);
[[nodiscard]] bool NumeroECF(int Modelo, QString &Numero);
[[nodiscard]] bool NumeroUsuario(int Modelo, QString &Numero);
[[nodiscard]] bool ParamDescontoISSQN(int Modelo, QString &Valor);
[[nodiscard]] bool NumeroCCF(int Modelo, QString &CCF);
[[nodiscard]] bool ObterCNPJ_IE(int Modelo, QString &CNPJ, QString &IE);
[[nodiscard]] bool RetornarAliquotas(int Modelo, QString &Aliquotas);
[[nodiscard]] bool MFAdicional(int Modelo, QString &Letra);
[[nodiscard]] bool NumeroGNF(int Modelo, QString &GNF);
[[nodiscard]] bool NumeroGRG(int Modelo, QString &GRG);
[[nodiscard]] bool NumeroCDC(int Modelo, QString &CDC);
[[nodiscard]] bool NumeroGT(int Modelo, QString &GT);
[[nodiscard]] bool ObterIM(int Modelo, QString &IM);
[[nodiscard]] bool ObterRazaoSocial(int Modelo, QString &Razao);
[[nodiscard]] bool DataHoraSoftBasicoMFAdicional(int Modelo, QString &Data, QString &Hora, QString &Letra);
[[nodiscard]] bool RetornarFormasPagtoECF(int Modelo, QString &Formas);
[[nodiscard]] bool ProgramarAliquota(int Modelo, const QString &Aliquota);
[[nodiscard]] bool ProgramarRelatorioGerencial(int Modelo, const QString &Indice, const QString &Nome);
[[nodiscard]] bool ProgramarFormaPagamento(int Modelo, const QString &Nome, const QString &Param1, const QString &Param2);
[[nodiscard]] bool ProgramarHorarioVerao(int Modelo);
[[nodiscard]] bool ProgramarArredondamento(int Modelo, bool Valor);
[[nodiscard]] bool ProgramarTruncamento(int Modelo, bool Valor);

// ---- Fiscal day and clock ----
[[nodiscard]] bool ValidarDataHora(int Modelo, bool ValidarDataMovimento, QString &DataMovimento);
[[nodiscard]] bool ValidarReducaoZemitida(int Modelo);
[[nodiscard]] bool ValidarDiaOperante(int Modelo, bool ExibirMensagem, bool &DiaAberto, bool NaoConsultar);
[[nodiscard]] bool DiaAbertoECF(int Modelo, bool &DiaAberto);
[[nodiscard]] bool ValidarAbrirDiaECF(int Modelo);
[[nodiscard]] bool ZPendente(int Modelo, bool &Pendente);
// False when the UPDATE failed (shown and logged by the database layer).
[[nodiscard]] bool AtualizarDataMovimentoECF(const QString &NumSerie, const QDateTime &DataMovimento);
[[nodiscard]] bool VendaBruta(int Modelo, QString &Valor, bool Analisar);
[[nodiscard]] bool VendaBrutaDiariaUltimaRZ(int Modelo, QString &Valor);
[[nodiscard]] bool DataMovimentoUltimaReducaoZ(int Modelo, QString &Data);
[[nodiscard]] bool DadosUltimaReducaoZ(int Modelo, QString &COO, QString &TotalAcumulado, QString &TotalNaoFiscal,
                         QString &CRZ, QString &CRO, QString &DataMovimento);
[[nodiscard]] bool SalvarDadosUltimaReducaoZ(int Modelo);
[[nodiscard]] bool ObterCRZ(int Modelo, int &CRZ, bool ExibirMensagem);

// ---- Registered printer and ECF.INI ----
// The registration file of this terminal, kept with the operation journal: in the data folder, or
// in the machine folder that PDVMendro.Ini names (PastaECF). Homologation mode uses the same file.
QString ArquivoECFIni();
QString ArquivoECFIniServidor();
// A folder that holds the file instead (tests point it at a folder of their own); empty: as above.
void DefinirRaizArquivoECF(const QString &Raiz);
[[nodiscard]] bool ValidarECF(int Modelo, QString &NumSerie, QString &DataMovimento, bool ValidarDataMovimento, bool SemEfeito,
                bool ValidarArquivosZ, bool MenuFiscal);
[[nodiscard]] bool ValidacaoECF(bool PerguntarNovamente, bool SemEfeito);
[[nodiscard]] bool RecomporArquivoECF(int Modelo, const QString &NumSerie, bool CROFlexivel);
// The registered grand total made the printer's; false when it was not written (the reason shown or
// logged on the way), and then the terminal's mark for a later update is left as it was.
[[nodiscard]] bool AtualizarGT(int Modelo, bool SemEfeito);
void AtualizarGTServidor(int Modelo, bool SemEfeito, const QString &NumSerie, bool Incluir);
// False when the UPDATE failed (shown and logged by the database layer).
[[nodiscard]] bool PDVAtualizarGT(const QString &Valor);
[[nodiscard]] bool PDVAtualizarGTMarcado();
// The grand total as the file keeps it: the printer's digits as cents, "0.00" with the comma.
QString FormatarGT(const QString &GTImpressora);

} // namespace Untecf
