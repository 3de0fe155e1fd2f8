#pragma once
// The Dataregis fiscal-printer driver (model code 6) over the command interpreter of the library
// DLLG2: each command clears the library's parameter list, adds its named parameters with their
// types, runs the command by name and reads the error number (and the answer of a reading
// command). The library keeps its own log file; this driver writes none of the others'.
#include <QList>
#include <QString>
#include <QStringList>

struct tFinalizadores;

namespace Untdataregis {

// Parameter types of the library.
constexpr int PARAMETRO_INDICADOR = 0;
constexpr int PARAMETRO_DATA = 2;
constexpr int PARAMETRO_HORA = 3;
constexpr int PARAMETRO_INT = 4;
constexpr int PARAMETRO_LONG = 5;
constexpr int PARAMETRO_MONEY = 6;
constexpr int PARAMETRO_STRING = 7;
constexpr int PARAMETRO_UINT = 9;
constexpr int PARAMETRO_ULONG = 10;
constexpr int NUM_MAX_MEIOS_PAGAMENTO = 14;

extern int CanalSerial;      // the channel of the open port
extern int Ret1, Ret2;       // code of the last command, last error number
extern QString RetornoString; // the last payment-means answer
extern QByteArray Memoria1, Memoria2, Memoria3; // the working buffers

bool CarregarBiblioteca(const QString &pastaPrograma);

void Dre_AuxLimpaMemoria();
bool Dre_AbrirPorta(qint16 iPorta);
bool Dre_IniciaDriver(const QString &sPorta, int iTimeOut);
bool Dre_FecharPorta();
bool Dre_EncerraDriver();
bool Dre_AnalisarRetorno(int iRetorno, int iModo, bool bExibirMsg);
QString Dre_PathRetorno();

// Register readers: the value as text (the error's name when the printer refuses).
QString Dre_LeInteiro(int iCanal, const QString &sNome);
QString Dre_LeTexto(int iCanal, const QString &sNome);
QString Dre_LeMoeda(int iCanal, const QString &sNome);
QString Dre_LeData(int iCanal, const QString &sNome);
QString Dre_LeHora(int iCanal, const QString &sNome);
QString Dre_LeIndicador(int iCanal, const QString &sNome);
QString Dre_LeImpressao(int iCanal);

// Commands (texts in the order of their parameters' names; an empty one is left out)
bool Dre_EmiteLeituraX(int iCanal, const QString &sDestino, const QString &sImprimeBitmap, const QString &sOperador);
bool Dre_AbreCupomFiscal(int iCanal, const QString &sEnderecoConsumidor, const QString &sIdConsumidor, const QString &sNomeConsumidor);
bool Dre_IdentificaConsumidor(int iCanal, const QString &sEnderecoConsumidor, const QString &sIdConsumidor, const QString &sNomeConsumidor);
// The item's parameters in the library's order, then its adjustment kind ("$" or "%") and value.
struct ItemDataregis
{
    QString AliquotaICMS, CodAliquota, CodDepartamento, CodProduto, NomeDepartamento, NomeProduto,
        PercentualAliquota, PrecoUnitario, Quantidade, Unidade, TipoAcrescimo, ValorAcrescimo;
};
bool Dre_VendeItem(int iCanal, const ItemDataregis &Item);
bool Dre_AcresceItemFiscal(int iCanal, const QString &sCancelar, const QString &sNumItem, const QString &sValorAcrescimo, const QString &sValorPercentual);
bool Dre_CancelaItemFiscal(int iCanal, const QString &sNumItem, const QString &sQuantidade);
bool Dre_AcresceSubTotal(int iCanal, const QString &sCancelar, const QString &sValorAcrescimo, const QString &sValorPercentual);
bool Dre_PagaCupom(int iCanal, const QString &sCodMeioPagamento, const QString &sNomeMeioPagamento, const QString &sTextoAdicional, const QString &sValor);
bool Dre_EncerraDocumento(int iCanal, const QString &sOperador, const QString &sTextoPromocional);
bool Dre_AbreGaveta(int iCanal, const QString &sTempoAcionamentoGaveta);
bool Dre_ImprimeTexto(int iCanal, const QString &sTextoLivre);
bool Dre_AbreGerencial(int iCanal, const QString &sCodGerencial, const QString &sNomeGerencial);
bool Dre_EmiteReducaoZ(int iCanal, const QString &sNaoUsado, const QString &sOperador);
bool Dre_EmiteLeituraMF(int iCanal, const QString &sDataFinal, const QString &sDataInicial, const QString &sDestino,
                        const QString &sLeituraSimplificada, const QString &sOperador, const QString &sReducaoFinal,
                        const QString &sReducaoInicial);
bool Dre_AcertaHorarioVerao(int iCanal, const QString &sEntradaHV);
bool Dre_EmiteLeituraFitaDetalhe(int iCanal, const QString &sCOOFinal, const QString &sCOOInicial, const QString &sDataFinal,
                                 const QString &sDataInicial, const QString &sDestino, const QString &sProprietario,
                                 const QString &sTipoDocumento);
bool Dre_CancelaCupom(int iCanal, bool bVerificarStatus, bool bExibirMsg);
bool Dre_LeMeioPagamento(int iCanal, const QString &sCodMeioPagamentoProgram, const QString &sNomeMeioPagamento);
void Dre_EmiteItemNaoFiscal(int iCanal, const QString &sCodNaoFiscal, const QString &sNomeNaoFiscal, const QString &sValor);

// Programs a payment means (before the printer's first fiscal day): lists the parameters into the
// third working buffer, stores the answer (or the error's name) in the first and answers the
// library's error number, 0 or less when done; the caller judges it.
int Dre_DefineMeioPagamento(int iCanal, const QString &sCodMeioPagamentoProgram, const QString &sDescricaoMeioPagamento,
                            const QString &sNomeMeioPagamento, const QString &sPermiteVinculado);

// The library's other commands, offered as it gives them (nothing in the program sends them yet):
// the parameters listed first where the library wants them, not judged; each answers the
// library's error number (0 or less when done) and, where the command answers, keeps the answer
// (or the error's name) in the first working buffer; the readers also return it.
int Dre_AbreCreditoDebito(int iCanal, const QString &sCodMeioPagamento, const QString &sCOO, const QString &sNomeMeioPagamento, const QString &sNumItem, const QString &sNumParcelas, const QString &sValor);
int Dre_AcresceItemNaoFiscal(int iCanal, const QString &sCancelar, const QString &sNumItem, const QString &sValorAcrescimo, const QString &sValorPercentual);
int Dre_AvancaPapel(int iCanal, const QString &sAvanco);
int Dre_CancelaItemNaoFiscal(int iCanal, const QString &sNumItem);
int Dre_CortaPapel(int iCanal, const QString &sTipoCorte);
int Dre_DefineAliquota(int iCanal, const QString &sAliquotaICMS, const QString &sCodAliquotaProgramavel, const QString &sDescricaoAliquota, const QString &sPercentualAliquota);
int Dre_DefineDadosCabecalho(int iCanal, const QString &sAlturaLogotipo, const QString &sECF, const QString &sLarguraLogotipo, const QString &sLogotipo, const QString &sLoja, const QString &sTextoCabecalho);
int Dre_DefineDepartamento(int iCanal, const QString &sCodDepartamento, const QString &sDescricaoDepartamento, const QString &sNomeDepartamento);
int Dre_DefineGerencial(int iCanal, const QString &sCodGerencial, const QString &sDescricaoGerencial, const QString &sNomeGerencial);
int Dre_DefineNaoFiscal(int iCanal, const QString &sCodNaoFiscal, const QString &sDescricaoNaoFiscal, const QString &sNomeNaoFiscal, const QString &sTipoNaoFiscal);
int Dre_DefineProprietario(int iCanal, const QString &sCNPJ, const QString &sInscricaoEstadual, const QString &sInscricaoMunicipal, const QString &sSenha);
int Dre_EmiteViaCreditoDebito(int iCanal);
int Dre_EscreveData(int iCanal, const QString &sNomeData, const QString &sValorData);
int Dre_EscreveHora(int iCanal, const QString &sNomeHora, const QString &sValorHora);
int Dre_EscreveIndicador(int iCanal, const QString &sNomeIndicador, const QString &sValorNumericoIndicador, const QString &sValorTextoIndicador);
int Dre_EscreveInteiro(int iCanal, const QString &sNomeInteiro, const QString &sValorInteiro);
int Dre_EscreveMoeda(int iCanal, const QString &sNomeDadoMonetario, const QString &sValorMonetario);
int Dre_EscreveTexto(int iCanal, const QString &sNomeTexto, const QString &sValorTexto);
int Dre_EstornaCreditoDebito(int iCanal, const QString &sCOO);
int Dre_EstornaMeioPagamento(int iCanal, const QString &sCodMeioPagamentoDestino, const QString &sCodMeioPagamentoOrigem, const QString &sNomeMeioPagamentoDest, const QString &sNomeMeioPagamentoOrig, const QString &sOperador, const QString &sValor);
int Dre_ExcluiAliquota(int iCanal, const QString &sAliquotaICMS, const QString &sCodAliquotaProgramavel, const QString &sPercentualAliquota);
int Dre_ExcluiDepartamento(int iCanal, const QString &sCodDepartamento, const QString &sNomeDepartamento);
int Dre_ExcluiGerencial(int iCanal, const QString &sCodGerencial, const QString &sNomeGerencial);
int Dre_ExcluiMeioPagamento(int iCanal, const QString &sCodMeioPagamentoProgram, const QString &sNomeMeioPagamento);
int Dre_ExcluiNaoFiscal(int iCanal, const QString &sCodNaoFiscal, const QString &sNomeNaoFiscal);
int Dre_ExpulsaDocumento(int iCanal);
int Dre_ImprimeAutenticacao(int iCanal, const QString &sCaracterAutenticacao, const QString &sSentidoInsercao, const QString &sTempoEspera, const QString &sTextoAutenticacao);
int Dre_ImprimeCupomAdicional(int iCanal);
int Dre_ImprimeDadosDepartamento(int iCanal);
int Dre_IniciaFitaDetalhe(int iCanal, const QString &sNumSerie);
int Dre_LeAliquota(int iCanal, const QString &sAliquotaICMS, const QString &sCodAliquotaProgramavel, const QString &sDescricaoAliquota, const QString &sPercentualAliquota);
int Dre_LeDepartamento(int iCanal, const QString &sCodDepartamento, const QString &sNomeDepartamento, QString &sResposta);
int Dre_LeGerencial(int iCanal, const QString &sCodGerencial, const QString &sNomeGerencial, QString &sResposta);
int Dre_LeNaoFiscal(int iCanal, const QString &sCodNaoFiscal, const QString &sNomeNaoFiscal, QString &sResposta);
int Dre_ProgramaRelogio(int iCanal, const QString &sData, const QString &sHora);
int Dre_ReimprimeViaCreditoDebito(int iCanal);
// A field of the printer's memory shown as money: leading zeros (not before ",") become blanks,
// blanks after the first significant character zeros, and the currency symbol goes in front.
void Dre_AuxAcertaCampo(const QString &sCampo, QString &sResultado);

// Operations of their own
bool Dre_FinalizarCupom(int iCanal, const QString &sNumSerie, const QString &sCOO, const QString &sCCF,
                        const QString &sAcresDesc, const QString &sTipoAcresDesc, const QString &sValor,
                        const QList<tFinalizadores> &Finalizadores, const QStringList &slMensagem);
bool Dre_Suprimento(int iCanal, const QString &sValor);
bool Dre_Sangria(int iCanal, const QString &sValor);
bool Dre_DiaAberto(int iCanal, bool &bAberto);
bool Dre_DataMovimento(int iCanal, QString &sData, const QString &sDataComparacao);
bool Dre_DataHoraReducao(int iCanal, QString &sData, QString &sHora);
bool Dre_DataHoraImpressora(int iCanal, QString &sData, QString &sHora);
bool Dre_CupomFiscalAberto(int iCanal, bool &bErroComunicacao);
bool Dre_NumeroCupom(int iCanal, QString &sCOO);
bool Dre_NumeroCER(int iCanal, const QString &sNaoUsado, QString &sCER);
bool Dre_NumSerie(int iCanal, QString &sNumSerie);
bool Dre_NumSerieVerFirmWare(int iCanal, QString &sNumSerie, QString &sVersao);
bool Dre_LeUltimaRZ(int iCanal, QString &sDados);
bool Dre_VendaBruta(int iCanal, QString &sVendaBruta);
bool Dre_RetornarFormasPagtoECF(QString &sFormas);
bool Dre_DownloadMFD(const QString &sArquivo, const QString &sTipo, const QString &sInicial, const QString &sFinal);

} // namespace Untdataregis
