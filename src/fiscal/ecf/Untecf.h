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
bool EcfAbrirPorta(int Modelo);
bool EcfFecharPorta(int Modelo);
bool VerificaECFLigado(int Modelo);
bool AnalisarRetorno(int Modelo);

// ---- Fiscal coupon ----
bool AbrirCupom(int Modelo, const QString &CPF_CNPJ, const QString &Mesa, const QString &Nome,
                const QString &Endereco);
bool IdentificaConsumidor(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco);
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
bool RegistrarItem(const DadosRegistrarItem &Item);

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
bool CancelarItem(const DadosCancelarItem &Item);
bool SubTotalCupomFiscal(int Modelo, Currency &SubTotal);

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
    explicit operator bool() const { return Finalizado; }
};
ResultadoFinalizarCupom FinalizarCupom(const DadosFinalizarCupom &Cupom);
bool CancelarCupom(int Modelo, bool NaoRegistrar, const QString &COO, bool VerificarStatus, bool ExibirMensagem);
bool NumeroCupom(int Modelo, QString &COO);
bool CupomFiscalAberto(int Modelo);
void DestravarCupom(int Modelo);
Currency getICMSCupom();
bool AcionarGuilhotina(int Modelo);
bool AbrirGavetaFiscal(int Modelo);
bool UltimoItemVendido(int Modelo, int &NumItem, bool ExibirMensagem);
bool ObterTipoUltimoDocumento(int Modelo, QString &Tipo);

// ---- Non-fiscal documents ----
bool AbrirCupomNFV(int Modelo, const QString &NumSerie, const QString &CCF, const QString &FormaPagto,
                   const QString &Valor, const QString &COO);
bool ImprimirTextoNF(int Modelo, const QString &Texto);
bool FuncFecharCupomNFV(int Modelo, const QString &Tipo);
void FecharCupomNFV(int Modelo, const QString &Tipo);
bool EstornarCNFV(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco, bool Flag);
bool AbrirRelGerencial(int Modelo);
bool AbrirRelGerencialMFD(int Modelo, const QString &Relatorio, const QString &Tipo);
bool ImprTextoRelGerencial(int Modelo, const QString &Texto);
bool NumeroCER(int Modelo, const QString &Relatorio, QString &CER);
bool Sangria(int Modelo, const QString &Valor, QString &COO);
bool Suprimento(int Modelo, const QString &Valor, const QString &Texto, QString &COO);
bool AberturaDoDia(int Modelo, const QString &Valor, const QString &Texto);
bool RecebimentoNaoFiscal(int Modelo, const QString &CPF_CNPJ, const QString &Nome, const QString &Endereco,
                          const QString &Totalizador, const QString &Mensagem, const QStringList &Valores,
                          const QStringList &FormasPagto, QString &COO);
bool CancelaRecebimentoNaoFiscalMFD(int Modelo, const QString &CPF_CNPJ, const QString &Nome,
                                    const QString &Endereco);
bool RetornaIndiceComprovanteNaoFiscal(int Modelo, const QString &Totalizador, QString &Indice);
bool RegistrarTotalizadorNaoFiscal(int Modelo, const QString &Totalizador);
bool ComprovanteNFNaoVinculadoAberto(int Modelo);

// ---- Readings, identity and programming ----
bool LeituraX(int Modelo);
bool LeituraMFData(int Modelo, const QString &DataInicial, const QString &DataFinal, bool Completa);
bool LeituraMFReducao(int Modelo, const QString &Inicial, const QString &Final, bool Completa);
// Readings into a file, detail- and fiscal-memory downloads, the signed detail-memory file (range
// kind "1" dates, "2" COO), the CAT-52 records of a date and the type-60 reports.
bool LeituraMFDataSerial(int Modelo, const QString &DataInicial, const QString &DataFinal, const QString &Arquivo,
                         bool Completa);
bool LeituraMFReducaoSerial(int Modelo, const QString &Inicial, const QString &Final, const QString &Arquivo,
                            bool Completa);
bool DownloadMFD(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final, const QString &Arquivo);
bool DownloadMFDBinario(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final,
                        const QString &Arquivo);
bool DownloadMFBinario(int Modelo, const QString &Arquivo);
bool ArquivoMFD(int Modelo, const QString &Tipo, const QString &Inicial, const QString &Final, const QString &Arquivo,
                bool LeituraMF);
bool GerarRegistrosCAT52(int Modelo, const QString &Arquivo, const QDate &Data);
bool RelTipo60Mestre(int Modelo);
bool RelTipo60Analitico(int Modelo);
// Restaurant printer: the table check with its amount, the table transfer, the menu and the
// open-tables report.
bool ImprimirConferenciaMesaFiscal(int Modelo, const QString &Mesa, const QString &Valor);
bool TransferenciaMesaFiscal(int Modelo, const QString &Origem, const QString &Destino);
bool ImprimirCardapio(int Modelo);
bool ImprimirRelMesasAbertas(int Modelo, int Tipo);
// The open tables of the store's open day as a management report of TMD.iECF (the model given is
// not used); Avisar says so when no table is open.
bool ImpMesasAbertas(int Modelo, bool Avisar);
// Loading the menu into a restaurant printer: no printer model takes it.
bool AdicionarProdutoCardapio(int Modelo, const QString &Codigo, const QString &Preco, const QString &Aliquota,
                              const QString &Texto);
bool ZerarCardapio(int Modelo);
bool DataHoraReducao(int Modelo, QString &Data, QString &Hora, bool Validar);
bool DataHoraImpressora(int Modelo, QString &Data, QString &Hora, bool Validar);
bool DataMovimento(int Modelo, QString &Data, bool Validar);
bool NumSerieVerFirmWare(int Modelo, QString &NumSerie, QString &Firmware, bool Validar);
bool NumeroSerie(int Modelo, QString &NumSerie, bool Validar);
bool NumeroECF(int Modelo, QString &Numero);
bool NumeroUsuario(int Modelo, QString &Numero);
bool ParamDescontoISSQN(int Modelo, QString &Valor);
bool NumeroCCF(int Modelo, QString &CCF);
bool ObterCNPJ_IE(int Modelo, QString &CNPJ, QString &IE);
bool RetornarAliquotas(int Modelo, QString &Aliquotas);
bool MFAdicional(int Modelo, QString &Letra);
bool NumeroGNF(int Modelo, QString &GNF);
bool NumeroGRG(int Modelo, QString &GRG);
bool NumeroCDC(int Modelo, QString &CDC);
bool NumeroGT(int Modelo, QString &GT);
bool ObterIM(int Modelo, QString &IM);
bool ObterRazaoSocial(int Modelo, QString &Razao);
bool DataHoraSoftBasicoMFAdicional(int Modelo, QString &Data, QString &Hora, QString &Letra);
bool RetornarFormasPagtoECF(int Modelo, QString &Formas);
bool ProgramarAliquota(int Modelo, const QString &Aliquota);
bool ProgramarRelatorioGerencial(int Modelo, const QString &Indice, const QString &Nome);
bool ProgramarFormaPagamento(int Modelo, const QString &Nome, const QString &Param1, const QString &Param2);
bool ProgramarHorarioVerao(int Modelo);
bool ProgramarArredondamento(int Modelo, bool Valor);
bool ProgramarTruncamento(int Modelo, bool Valor);

// ---- Fiscal day and clock ----
bool ValidarDataHora(int Modelo, bool ValidarDataMovimento, QString &DataMovimento);
bool ValidarReducaoZemitida(int Modelo);
bool ValidarDiaOperante(int Modelo, bool ExibirMensagem, bool &DiaAberto, bool NaoConsultar);
bool DiaAbertoECF(int Modelo, bool &DiaAberto);
bool ValidarAbrirDiaECF(int Modelo);
bool ZPendente(int Modelo, bool &Pendente);
// False when the UPDATE failed (shown and logged by the database layer).
bool AtualizarDataMovimentoECF(const QString &NumSerie, const QDateTime &DataMovimento);
bool VendaBruta(int Modelo, QString &Valor, bool Analisar);
bool VendaBrutaDiariaUltimaRZ(int Modelo, QString &Valor);
bool DataMovimentoUltimaReducaoZ(int Modelo, QString &Data);
bool DadosUltimaReducaoZ(int Modelo, QString &COO, QString &TotalAcumulado, QString &TotalNaoFiscal,
                         QString &CRZ, QString &CRO, QString &DataMovimento);
bool SalvarDadosUltimaReducaoZ(int Modelo);
bool ObterCRZ(int Modelo, int &CRZ, bool ExibirMensagem);

// ---- Registered printer and ECF.INI ----
// The registration file of this terminal, kept with the operation journal: in the data folder, or
// in the machine folder that PDVMendro.Ini names (PastaECF). Homologation mode uses the same file.
QString ArquivoECFIni();
QString ArquivoECFIniServidor();
// A folder that holds the file instead (tests point it at a folder of their own); empty: as above.
void DefinirRaizArquivoECF(const QString &Raiz);
bool ValidarECF(int Modelo, QString &NumSerie, QString &DataMovimento, bool ValidarDataMovimento, bool SemEfeito,
                bool ValidarArquivosZ, bool MenuFiscal);
bool ValidacaoECF(bool PerguntarNovamente, bool SemEfeito);
bool RecomporArquivoECF(int Modelo, const QString &NumSerie, bool CROFlexivel);
void AtualizarGT(int Modelo, bool SemEfeito);
void AtualizarGTServidor(int Modelo, bool SemEfeito, const QString &NumSerie, bool Incluir);
// False when the UPDATE failed (shown and logged by the database layer).
bool PDVAtualizarGT(const QString &Valor);
bool PDVAtualizarGTMarcado();
// The grand total as the file keeps it: the printer's digits as cents, "0.00" with the comma.
QString FormatarGT(const QString &GTImpressora);

} // namespace Untecf
