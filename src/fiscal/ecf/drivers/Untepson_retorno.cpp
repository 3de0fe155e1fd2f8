// Binding, the return analysis over the status record, the serial port and the fiscal coupon of
// the Epson driver.
#include "fiscal/ecf/drivers/Untepson.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/ecf/drivers/Untepson_comum.h"

#include <QLocale>

namespace Untepson {

// Holds the answer of the last library call whose result was kept here; 0 is success. Where an
// entry point cannot be found, the functions for opening and closing the port, the drawer and the
// power check store 1, so the value still reads as a failure. Closing the port overwrites it too,
// and Eps_AnalisarRetorno may close the port, so code that needs a command's own answer must read
// it before the analysis.
int iRetornoEpson = 0;

using namespace comum;

namespace comum {

namespace {
// The entry points handed to the library loader by CarregarBiblioteca. The count comes from the
// array itself, so a name can be added without touching a number elsewhere.
const char *const kEntradas[] = {
    "EPSON_Serial_Abrir_Porta", "EPSON_Serial_Abrir_PortaEx", "EPSON_Serial_Fechar_Porta",
    "EPSON_Obter_Estado_Impressora", "EPSON_Fiscal_Abrir_Cupom", "EPSON_Fiscal_Dados_Usuario",
    "EPSON_Fiscal_Vender_Item", "EPSON_Fiscal_Cancelar_Item", "EPSON_Obter_Numero_Ultimo_Item",
    "EPSON_Fiscal_Obter_SubTotal", "EPSON_Fiscal_Desconto_Acrescimo_Subtotal", "EPSON_Fiscal_Pagamento",
    "EPSON_Fiscal_Imprimir_Mensagem", "EPSON_Fiscal_Fechar_Cupom", "EPSON_Fiscal_Cancelar_Cupom",
    "EPSON_Obter_Estado_Cupom", "EPSON_Obter_Contadores", "EPSON_Impressora_Abrir_Gaveta",
    "EPSON_Impressora_Cortar_Papel", "EPSON_RelatorioFiscal_Abrir_Dia", "EPSON_NaoFiscal_Fundo_Troco",
    "EPSON_Obter_Dados_Jornada", "EPSON_RelatorioFiscal_LeituraX", "EPSON_RelatorioFiscal_RZ",
    "EPSON_NaoFiscal_Sangria", "EPSON_Config_Totalizador_NaoFiscal", "EPSON_Obter_Tabela_NaoFiscais",
    "EPSON_NaoFiscal_Abrir_Comprovante", "EPSON_NaoFiscal_Vender_Item", "EPSON_NaoFiscal_Pagamento",
    "EPSON_Fiscal_Imprimir_MensagemEX", "EPSON_NaoFiscal_Fechar_Comprovante", "EPSON_NaoFiscal_Abrir_CCD",
    "EPSON_NaoFiscal_Imprimir_LinhaEX", "EPSON_NaoFiscal_Fechar_CCD", "EPSON_NaoFiscal_Cancelar_Comprovante",
    "EPSON_Obter_Tabela_Relatorios_Gerenciais", "EPSON_NaoFiscal_Abrir_Relatorio_Gerencial",
    "EPSON_Config_Aliquota", "EPSON_Config_Relatorio_Gerencial", "EPSON_Config_Forma_Pagamento",
    "EPSON_Config_Horario_Verao", "EPSON_Obter_Tabela_Pagamentos", "EPSON_Obter_Tabela_Aliquotas",
    "EPSON_RelatorioFiscal_Leitura_MF", "EPSON_Obter_Dados_MF_MFD", "EPSON_Obter_Arquivo_Binario_MFD",
    "EPSON_Obter_Arquivo_Binario_MF", "EPSON_Obter_Hora_Relogio", "EPSON_Obter_Dados_Ultima_RZ",
    "EPSON_Obter_Data_Hora_Jornada", "EPSON_Obter_Versao_SWBasico", "EPSON_Obter_Dados_Impressora",
    "EPSON_Obter_Numero_ECF_Loja", "EPSON_Obter_Numero_Usuario", "EPSON_Obter_Dados_Usuario",
    "EPSON_Obter_Cliche_Usuario", "EPSON_Obter_GT", "EPSON_Obter_Venda_Bruta",
    "EPSON_Obter_Informacao_Ultimo_Documento",
};
} // namespace

// The one library object that loading, lookup and the loaded test share. Being a function-local
// static, it is built on the first call, so it does not depend on the order in which other global
// objects are built.
Biblioteca &Dll()
{
    static Biblioteca b(QStringLiteral("InterfaceEpson.dll"), QStringLiteral("InterfaceEpson"));
    return b;
}

// Looks up an entry point by name and passes CarregarBiblioteca along as the loader. The result is
// untyped and may be null: callers test it before the call, and the type they give it must match
// the library function exactly, because the compiler cannot check it.
void *Entrada(const char *nome, const QString &rotulo)
{
    return EntradaSobDemanda(Dll(), &CarregarBiblioteca, nome, kTag, rotulo);
}

// Builds the text of a call for the log, not for the library. The item "003" gives
// "EPSON_Fiscal_Cancelar_Item( 003)"; empty arguments stay visible as bare commas, so the position
// of the others can still be read.
QString ChamadaEpson(const char *funcao, const QStringList &args)
{
    return QLatin1String(funcao) + QStringLiteral("( ") + args.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// Runs a command whose parameters are all texts and judges it by the printer's status. An empty
// textoLog switches off both the opening log line and the closing Resultado, which lets a caller
// such as Eps_TerminarFechatoCupom do its own logging without doubled lines.
bool comando(const QString &rotulo, const char *funcao, const QStringList &args, bool exibir, const QString &textoLog)
{
    if (!textoLog.isEmpty())
        Log(rotulo, textoLog);
    void *p = Entrada(funcao, rotulo);
    bool chamou = false;
    if (p)
        iRetornoEpson = ChamarTextos(p, args, chamou);
    // The order matters: if the entry point was not found, chamou stays false and the analysis is
    // skipped, so no status is asked about a command that never ran.
    const bool ok = chamou && Eps_AnalisarRetorno(iRetornoEpson, exibir);
    return textoLog.isEmpty() ? ok : Resultado(rotulo, ok);
}

// Reads one text record from the printer. With julgar true the status record decides and valor
// changes only on success. With julgar false the library's own answer decides, no analysis runs
// and no message appears, and valor is filled even on failure. If the entry point is not found,
// valor and iRetornoEpson both keep their earlier contents.
bool ler(const QString &rotulo, const char *funcao, int largura, QString &valor, bool exibir, bool julgar)
{
    // The library writes into this memory without being told its size, so largura must cover the
    // longest answer of the function called. The spaces and the final zero byte keep the text
    // terminated when the answer is shorter.
    QByteArray buf(largura, ' ');
    buf.append('\0');
    auto f = entrada<int (*)(char *)>(funcao, rotulo);
    if (!f)
        return false;
    iRetornoEpson = f(buf.data());
    const bool ok = julgar ? Eps_AnalisarRetorno(iRetornoEpson, exibir) : iRetornoEpson == 0;
    if (ok || !julgar)
        valor = Buffer(buf);
    return ok;
}

// The width of 85 belongs to the counters record; Eps_NumeroCupom takes the COO from its first six
// characters. The true passed for exibir has an effect only when julgar is true.
bool Contadores(QString &registro, bool julgar)
{
    return ler(QStringLiteral("Eps_Contadores"), "EPSON_Obter_Contadores", 85, registro, true, julgar);
}

} // namespace comum

// Also serves as the loader that Entrada passes along, so its signature has to stay fit for that
// use.
bool CarregarBiblioteca(const QString &pastaPrograma)
{
    return Dll().Carregar(pastaPrograma, kEntradas, int(std::size(kEntradas)));
}

// Turns a formatted amount into bare digits: "1.234,50" becomes "123450". The decimal position is
// lost, so the text must already carry as many decimals as the count sent beside it: "10,5"
// becomes "105", which with a count of 2 no longer means ten and a half. Signs, spaces and letters
// are left in place.
QString AjustarValorNumerico(const QString &sValor)
{
    QString v = sValor;
    return v.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
}

namespace {

const QString kCabecalho = QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\r");

// A row of the table that textoComando searches from the top. The first match wins, so a code
// entered twice would hide its second message.
struct ErroComando
{
    int codigo;
    const char *mensagem;
};

// The command errors of the status record (sixth field, hexadecimal) and their messages.
const ErroComando kErrosComando[] = {
    {0x0001, "Erro interno"},
    {0x0002, "Erro de iniciação do equipamento"},
    {0x0003, "Erro de processo interno"},
    {0x0101, "Comando inválido para o estado atual"},
    {0x0102, "Comando inválido para o documento atual"},
    {0x0106, "Comando aceito apenas fora de intervenção"},
    {0x0107, "Comando aceito apenas dentro de intervenção"},
    {0x0108, "Comando inválido durante processo de scan"},
    {0x0109, "Excesso de intervenções"},
    {0x0201, "Comando com frame inválido"},
    {0x0202, "Comando inválido"},
    {0x0203, "Campos em excesso"},
    {0x0204, "Campos em falta"},
    {0x0205, "Campo não opcional"},
    {0x0206, "Campo alfanumérico inválido"},
    {0x0207, "Campo alfabético inválido"},
    {0x0208, "Campo numérico inválido"},
    {0x0209, "Campo binário inválido"},
    {0x020A, "Campo imprimível inválido"},
    {0x020B, "Campo hexadecimal inválido"},
    {0x020C, "Campo data inválido"},
    {0x020D, "Campo hora inválido"},
    {0x020E, "Campo com atributos de impressão inválidos"},
    {0x020F, "Campo booleano inválido"},
    {0x0210, "Campo com tamanho inválido"},
    {0x0211, "Extensão de comando inválida"},
    {0x0212, "Código de barra não permitido"},
    {0x0213, "Atributos de impressão não permitidos"},
    {0x0214, "Atributos de impressão inválidos"},
    {0x0215, "Código de barras incorretamente definido"},
    {0x0217, "Comando invalido para a porta selecionada"},
    {0x0301, "Erro de hardware"},
    {0x0302, "Impressora não está pronta"},
    {0x0303, "Erro de Impressão"},
    {0x0304, "Falta de papel"},
    {0x0305, "Pouco papel disponível"},
    {0x0306, "Erro em carga ou expulsão do papel"},
    {0x0307, "Característica não suportada pela impressora"},
    {0x0308, "Erro de display"},
    {0x0309, "Seqüência de scan inválida"},
    {0x030E, "Erro de leitura do microcódigo"},
    {0x0401, "Número de série inválido"},
    {0x0402, "Requer dados de fiscalização já configurados"},
    {0x0501, "Data / Hora não configurada"},
    {0x0502, "Data inválida"},
    {0x0503, "Data em intervalo inválido"},
    {0x0504, "Nome operador inválido"},
    {0x0505, "Número de caixa inválido"},
    {0x0508, "Dados de Cabeçalho ou rodapé inválidos"},
    {0x0509, "Excesso de fiscalização"},
    {0x050D, "Meio de pagamento já definido"},
    {0x050E, "Meio de pagamento inválido"},
    {0x050F, "Descrição do meio de pagamento inválido"},
    {0x0510, "Valor máximo de desconto inválido"},
    {0x0513, "Logotipo do usuário inválido"},
    {0x0514, "Seqüência de logotipo inválido"},
    {0x0515, "Configuração de display inválida"},
    {0x0516, "Dados do MICR inválidos"},
    {0x0517, "Campo de endereço inválido"},
    {0x0518, "Nome da loja não definido"},
    {0x0519, "Dados fiscais não definidos"},
    {0x051D, "Senha de fiscalização inválida"},
    {0x051E, "Último documento deve ser uma redução Z"},
    {0x051F, "Símbolo da moeda igual ao atualmente cadastrado"},
    {0x0520, "Identificação da alíquota não cadastrada"},
    {0x0521, "Alíquota não cadastrada"},
    {0x0601, "Memória de Fita-detalhe esgotada"},
    {0x0605, "Número de série invalido para a Memória de Fita-detalhe"},
    {0x0606, "Memória de Fita-detalhe não iniciada"},
    {0x0607, "Memória de Fita-detalhe não pode estar iniciada"},
    {0x0608, "Número de série da Memória de Fita-detalhe não confere"},
    {0x0609, "Erro Interno na Memória de Fita-detalhe"},
    {0x0701, "Valor inválido para o número do registro"},
    {0x0702, "Valor inválido para o número do item"},
    {0x0703, "Intervalo inválido para a leitura da MFD"},
    {0x0704, "Número de usuário inválido para MFD"},
    {0x0801, "Comando inválido com jornada fiscal fechada"},
    {0x0802, "Comando inválido com jornada fiscal aberta"},
    {0x0803, "Memória Fiscal esgotada"},
    {0x0804, "Jornada fiscal deve ser fechada"},
    {0x0805, "Não há meios de pagamento definidos"},
    {0x0806, "Excesso de meios de pagamento utilizados na jornada fiscal"},
    {0x0807, "Jornada fiscal sem movimento de vendas"},
    {0x0808, "Intervalo de jornada fiscal inválido"},
    {0x0809, "Existem mais dados para serem lidos"},
    {0x080D, "Limite máximo do período fiscal atingido"},
    {0x080E, "Limite máximo do período fiscal não atingido"},
    {0x080F, "Abertura da jornada fiscal não permitida"},
    {0x0901, "Valor muito grande"},
    {0x0902, "Valor muito pequeno"},
    {0x0903, "Itens em excesso"},
    {0x0904, "Alíquotas em excesso"},
    {0x0905, "Desconto ou acréscimos em excesso"},
    {0x0906, "Meios de pagamento em excesso"},
    {0x0907, "Item não encontrado"},
    {0x0908, "Meio de pagamento não encontrado"},
    {0x0909, "Total nulo"},
    {0x090F, "Alíquota não encontrada"},
    {0x0910, "Alíquota inválida"},
    {0x0911, "Excesso de meios de pagamento com CDC"},
    {0x0912, "Meio de pagamento com CDC já emitido"},
    {0x0913, "Meio de pagamento com CDC ainda não emitido"},
    {0x0914, "Leitura da Memória Fiscal – intervalo CRZ inválido"},
    {0x0915, "Leitura da Memória Fiscal – intervalo de data inválido"},
    {0x0A01, "Operação não permitida após desconto / acréscimo"},
    {0x0A02, "Operação não permitida após registro de pagamentos"},
    {0x0A03, "Tipo de item inválido"},
    {0x0A04, "Linha de descrição em branco"},
    {0x0A05, "Quantidade muito pequena"},
    {0x0A06, "Quantidade muito grande"},
    {0x0A07, "Total do item com valor muito alto"},
    {0x0A08, "Operação não permitida antes do registro de pagamentos"},
    {0x0A09, "Registro de pagamento incompleto"},
    {0x0A0A, "Registro de pagamento finalizado"},
    {0x0A0B, "Valor pago inválido"},
    {0x0A0C, "Valor de desconto ou acréscimo não permitido"},
    {0x0A0E, "Valor não pode ser zero"},
    {0x0A0F, "Operação não permitida antes do registro de itens"},
    {0x0A11, "Cancelamento de desconto e acréscimo somente para item atual"},
    {0x0A12, "Não foi possível cancelar último Cupom Fiscal"},
    {0x0A13, "Último Cupom Fiscal não encontrado"},
    {0x0A14, "Último Comprovante Não-Fiscal não encontrado"},
    {0x0A15, "Cancelamento de CDC necessária"},
    {0x0A16, "Número de item em Cupom Fiscal inválido"},
    {0x0A17, "Operação somente permitida após subtotalização"},
    {0x0A18, "Operação somente permitida durante a venda de itens"},
    {0x0A19, "Operação não permitida em item com desconto ou acréscimo"},
    {0x0A1A, "Dígitos de quantidade inválidos"},
    {0x0A1B, "Dígitos de valor unitário inválido"},
    {0x0A1C, "Não há desconto ou acréscimo a cancelar"},
    {0x0A1D, "Não há item para cancelar"},
    {0x0A1E, "Desconto ou acréscimo somente no item atual"},
    {0x0A1F, "Desconto ou acréscimo já efetuado"},
    {0x0A20, "Desconto ou acréscimo nulo não permitido"},
    {0x0A21, "Valor unitário inválido"},
    {0x0A22, "Quantidade inválida"},
    {0x0A23, "Código de item inválido"},
    {0x0A24, "Descrição inválida"},
    {0x0A25, "Operação de desconto ou acréscimo não permitida"},
    {0x0A26, "Mensagem promocional já impressa"},
    {0x0A27, "Linhas adicionais não podem ser impressas"},
    {0x0A28, "Dados do consumidor já impresso"},
    {0x0A29, "Dados do consumidor somente no fim do documento"},
    {0x0A2A, "Dados do consumidor somente no inicio do documento"},
    {0x0A2B, "Comando Inválido para o item"},
    {0x0E01, "Número de linhas em documento excedido"},
    {0x0E02, "Número do relatório inválido"},
    {0x0E03, "Operação não permitida após registro de itens"},
    {0x0E04, "Registro de valor nulo não permitido"},
    {0x0E05, "Não há desconto a cancelar"},
    {0x0E06, "Não há acréscimo a cancelar"},
    {0x0E07, "Operação somente permitida após subtotalização"},
    {0x0E08, "Operação somente permitida durante registro de itens"},
    {0x0E09, "Operação não-fiscal inválida"},
    {0x0E0A, "Último comprovante Não-Fiscal não encontrado"},
    {0x0E0B, "Meio de pagamento não encontrado"},
    {0x0E0C, "Não foi possível imprimir nova via"},
    {0x0E0D, "Não foi possível realizar reimpressão"},
    {0x0E0E, "Não foi possível imprimir nova parcela"},
    {0x0E0F, "Não há mais parcelas a imprimir"},
    {0x0E10, "Registro de item Não-Fiscal inválido"},
    {0x0E11, "Desconto ou acréscimo já efetuado"},
    {0x0E12, "Valor de desconto ou acréscimo inválido"},
    {0x0E13, "Não foi possível cancelar o item"},
    {0x0E14, "Itens em excesso"},
    {0x0E15, "Operação Não-Fiscal não cadastrada"},
    {0x0E16, "Excesso de relatórios / operações não-fiscais cadastradas"},
    {0x0E17, "Relatório não encontrado"},
    {0x0E18, "Comando não permitido"},
    {0x0E19, "Comando não permitido em operações não-fiscais para movimento de monetário"},
    {0x0E1A, "Comando permitido apenas em operações não-fiscais para movimento de monetário"},
    {0x0E1B, "Número de parcelas inválido para a emissão de CCD"},
    {0x0E1C, "Operação não fiscal já cadastrada"},
    {0x0E1D, "Relatório gerencial já cadastrado"},
    {0x0E1E, "Relatório Gerencial Inválido"},
    {0x3001, "Configuração de cheque não registrada"},
    {0x3002, "Configuração de cheque não encontrada"},
    {0x3003, "Valor do cheque já impresso"},
    {0x3004, "Nominal ao cheque já impresso"},
    {0x3005, "Linhas adicionais no cheque já impresso"},
    {0x3006, "Autenticação já impressa"},
    {0x3007, "Número máximo de autenticações já impresso"},
    {0x300A, "Número de área de recorte inválido"},
    {0x300B, "Scanner não preparado"},
    {0x300C, "Qualidade de Logotipo não suportada pela impressora"},
    {0x500C, "Número máximo de meios de pagamento já definidos"},
    {0x510A, "Número seqüencial do ECF inválido"},
    {0x510B, "Simbologia do GT inválida, devem ser todos diferentes"},
    {0x510C, "Número de CNPJ inválido"},
    {0x800A, "Não existem mais dados para serem lidos"},
    {0x800B, "Não pode abrir jornada fiscal"},
    {0x800C, "Não pode fechar jornada fiscal"},
    {0x900C, "Tipo de pagamento não definido"},
};

// The status record of the last command; `lido` false when it could not be read.
struct Registro
{
    bool lido = false;
    // A decimal number that textoErroCampo turns into words; 0 means no field error.
    int erroCampo = 0;
    // Kept as text because it is only shown, after the field error message.
    QString campo;
    // Read as hexadecimal. The communication and command values are compared whole, while the
    // printer value is a set of bits that may be on together.
    int comunicacao = 0, impressora = 0, comando = 0;
    // Covers the bits that textoImpressora words as waiting for paper to be removed, waiting for
    // paper to be inserted and out of paper. So 0x0088 counts as paper out, while 0x8000 alone,
    // the offline bit, does not.
    bool fimPapel() const { return impressora & (0x100 | 0x80 | 0x8 | 0x2); }
};

// Asks the printer for its status and cuts the answer at fixed positions. With the text
// "00000000000800000304", characters 8 to 11 give printer state 0x0008 and characters 16 to 19
// give command error 0x0304, so fimPapel() is true. The answer of this query is not stored in
// iRetornoEpson, which keeps the code of the command under analysis.
Registro lerRegistro()
{
    Registro r;
    QByteArray buf(20, ' ');
    buf.append('\0');
    auto f = entrada<int (*)(char *)>("EPSON_Obter_Estado_Impressora", QStringLiteral("Eps_AnalisarRetorno"));
    // Returns the default record, with lido false, so that a printer that did not answer is not
    // mistaken for one that reported no errors.
    if (!f || f(buf.data()) != 0)
        return r;
    const QString t = Buffer(buf);
    r.lido = true;
    // Text that is not a number converts to 0, here and in the hexadecimal fields below, so a
    // blank field counts as no error.
    r.erroCampo = t.mid(0, 2).trimmed().toInt();
    r.campo = t.mid(2, 2);
    bool ok = false;
    r.comunicacao = t.mid(4, 4).trimmed().toInt(&ok, 16);
    r.impressora = t.mid(8, 4).trimmed().isEmpty() ? 0 : t.mid(8, 4).trimmed().toInt(&ok, 16);
    r.comando = t.mid(16, 4).trimmed().toInt(&ok, 16);
    return r;
}

// Numbers outside 1 to 6 give an empty text, which Eps_AnalisarRetorno takes as nothing to report.
QString textoErroCampo(int n)
{
    switch (n) {
    case 1: return QStringLiteral("Campo deve ser um ponteiro para AnsiString .");
    case 2: return QStringLiteral("String com data inválida.");
    case 3: return QStringLiteral("String com hora inválida.");
    case 4: return QStringLiteral("String não está vazia ou contém data inválida.");
    case 5: return QStringLiteral("String não está vazia ou contém hora inválida.");
    case 6: return QStringLiteral("String não pode ser vazia.");
    default: return {};
    }
}

// Compares whole values, not bits: 0x0005 has its own message and is not the sum of 0x0004 and
// 0x0001. An unlisted value gives an empty text.
QString textoComunicacao(int n)
{
    switch (n) {
    case 0x0001: return QStringLiteral("Porta já está aberta.");
    case 0x0002: return QStringLiteral("Porta usada por outra aplicação.");
    case 0x0004: return QStringLiteral("Número de porta inválido.");
    case 0x0005: return QStringLiteral("Velocidade inválida.");
    case 0x0010: return QStringLiteral("String não está vazia ou contém hora inválida.");
    default: return {};
    }
}

// Joins the text of each listed bit that is on, in table order; 0x4008 gives "Erro de impressão -
// Sem papel - ". The trailing dash in every text is what separates them. Bits outside the table
// add nothing, so a state made only of those gives an empty text.
QString textoImpressora(int estado)
{
    static const struct { int bit; const char *texto; } kBits[] = {
        {0x8000, "Impressora(Offline) - "}, {0x4000, "Erro de impressão - "}, {0x2000, "Tampa superior aberta - "},
        {0x100, "Aguardando retirada do papel - "}, {0x80, "Aguardando inserção do papel - "},
        {0x40, "Estado do sensor inferior da estação de cheque = 1 - "},
        {0x20, "Estado do sensor superior da estação do cheque = 1 - "},
        {0x10, "Estado do sensor de autenticação = 1 - "}, {0x8, "Sem papel - "}, {0x2, "Sem papel - "},
    };
    QString r;
    for (const auto &b : kBits)
        if (estado & b.bit)
            r += QString::fromUtf8(b.texto);
    return r;
}

// A code absent from the table gives an empty text and so adds nothing to the message; a new code
// has to be entered in kErrosComando to be reported. The messages are stored as UTF-8 and must be
// converted as such to keep their accents.
QString textoComando(int n)
{
    for (const ErroComando &e : kErrosComando)
        if (e.codigo == n)
            return QString::fromUtf8(e.mensagem);
    return {};
}

// The serial port opened again with the terminal's settings; false when the library refuses.
bool reabrirPorta()
{
    // Closing overwrites iRetornoEpson, which is why the analysis works on the iRetorno it
    // received by value. This helper opens the port by itself instead of calling Eps_AbrirPorta,
    // because that function ends in Eps_AnalisarRetorno, which calls this one, and the two could
    // go round without end.
    Eps_FecharPorta();
    const TMDCore &md = ModuloAtual();
    const QString rotulo = QStringLiteral("Eps_AbrirPorta");
    // Both the speed and the port number must be above zero to be used. A speed of 9600 with port
    // 0 still goes to the entry point that takes no parameters. Eps_AbrirPorta makes the same
    // choice, and the two have to stay alike.
    if (MDIdentity(md).iECFVelocidade <= 0 || MDIdentity(md).iECFPorta <= 0) {
        auto f = entrada<int (*)()>("EPSON_Serial_Abrir_PortaEx", rotulo);
        return f && f() == 0;
    }
    auto f = entrada<int (*)(int, int)>("EPSON_Serial_Abrir_Porta", rotulo);
    return f && f(MDIdentity(md).iECFVelocidade, MDIdentity(md).iECFPorta) == 0;
}

} // namespace

// Judges the last command. When the status record can be read, the record decides the result and a
// non-zero iRetorno only leads to the port being reopened. When it cannot be read, the outcome
// depends on whether the port opens again and on iRetorno. It may show a box, wait for paper and
// close and reopen the port, so it is more than a check of a number.
bool Eps_AnalisarRetorno(int iRetorno, bool bExibirMsg)
{
    DefinirRestaurouErro(false);
    bool resultado = true;
    const Registro r = lerRegistro();
    QString mensagem;
    // Without a record, reopening the port serves as the test of the connection. If it fails, the
    // command failed; if it works and iRetorno is 0, the command is accepted with no message.
    if (!r.lido) {
        if (!reabrirPorta()) {
            mensagem = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.\rImpressora desligada ou off-line.");
            resultado = false;
        } else if (iRetorno != 0) {
            // The port is back but the command's own answer was a failure the printer could not
            // explain: it is not taken as done.
            mensagem = QStringLiteral("Erro de comunicação, a função não conseguiu enviar o comando.");
            resultado = false;
        }
    } else {
        if (iRetorno != 0)
            (void)reabrirPorta(); // a port that stays closed shows in the next command
        // The suffix naming the field is added only when the error number has a text; otherwise an
        // unknown number would produce a message made of the suffix alone. Error 6 in field "02"
        // gives "String não pode ser vazia. - Campo com erro: 02".
        const QString textos[] = {
            r.erroCampo ? textoErroCampo(r.erroCampo) + (textoErroCampo(r.erroCampo).isEmpty() ? QString() : QStringLiteral(" - Campo com erro: ") + r.campo) : QString(),
            textoComunicacao(r.comunicacao), textoImpressora(r.impressora), textoComando(r.comando)};
        // The label numbers pair with textos by index, so both arrays must keep the same order and
        // length. The command error is labelled 5, not 4.
        const int numeros[] = {1, 2, 3, 5};
        // Printer state 0x0008 with command error 0x0304 gives two blocks, "Retorno em Status 3:"
        // with "Sem papel - " and "Retorno em Status 5:" with "Falta de papel".
        for (int i = 0; i < 4; ++i)
            if (!textos[i].isEmpty())
                mensagem += QStringLiteral("Retorno em Status %1:\r").arg(numeros[i]) + textos[i] + QLatin1Char('\r');
    }
    // Paper out is handled before the general message. The check handed over asks Eps_FimPapel,
    // which reads the status without analysing it, so the recovery does not start itself again.
    // The result is false even if paper is put back: the command that met the empty printer is not
    // taken as done. With messages off or in TEF homologation, the branch below reports the state
    // instead, as these bits have texts.
    if (r.lido && r.fimPapel() && bExibirMsg && !HomologacaoTEF()) {
        RecuperarSemPapel(kTag, QStringLiteral("Eps_AnalisarRetorno"), [](bool) { return !Eps_FimPapel(); }, false);
        return false;
    }
    // Any text means failure. With bExibirMsg false only the box is left out; Liberar still runs
    // and the result is still false.
    if (!mensagem.isEmpty()) {
        Liberar();
        if (bExibirMsg)
            CaixaErro(kCabecalho + mensagem);
        return false;
    }
    return resultado;
}

// False covers two cases: the printer has paper, or the status could not be read. It shows nothing
// and leaves iRetornoEpson alone, so it can be called repeatedly while waiting for paper.
bool Eps_FimPapel()
{
    const Registro r = lerRegistro();
    return r.lido && r.fimPapel();
}

// Opens the port with the terminal's speed and number, or with the parameterless entry point when
// either is not set, then lets the printer's status decide whether the opening worked.
bool Eps_AbrirPorta()
{
    const QString rotulo = QStringLiteral("Eps_AbrirPorta");
    // The port is closed first because opening one already open is an error of its own in the
    // communication codes. The result is ignored, since there may be nothing to close.
    Eps_FecharPorta();
    const TMDCore &md = ModuloAtual();
    if (MDIdentity(md).iECFVelocidade <= 0 || MDIdentity(md).iECFPorta <= 0) {
        Log(rotulo, QStringLiteral("EPSON_Serial_Abrir_PortaEx( )"));
        auto f = entrada<int (*)()>("EPSON_Serial_Abrir_PortaEx", rotulo);
        iRetornoEpson = f ? f() : 1;
    } else {
        Log(rotulo, QStringLiteral("EPSON_Serial_Abrir_Porta(  Velocidade = %1 Porta = %2)").arg(MDIdentity(md).iECFVelocidade).arg(MDIdentity(md).iECFPorta));
        auto f = entrada<int (*)(int, int)>("EPSON_Serial_Abrir_Porta", rotulo);
        iRetornoEpson = f ? f(MDIdentity(md).iECFVelocidade, MDIdentity(md).iECFPorta) : 1;
    }
    // Must come before the analysis, which would ask the status from a library that is not loaded.
    // The user gets one plain warning instead.
    if (!Dll().Carregada()) {
        Liberar();
        CaixaAviso(kCabecalho + QStringLiteral("Erro de comunicação ao abrir a porta de comunicação."));
        return Resultado(rotulo, false);
    }
    return Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
}

// Judged by the library's answer alone. Calling Eps_AnalisarRetorno here could reopen the port
// just closed, and since reopening begins with this function, it could also call itself again and
// again.
bool Eps_FecharPorta()
{
    const QString rotulo = QStringLiteral("Eps_FecharPorta");
    Log(rotulo, QStringLiteral("EPSON_Serial_Fechar_Porta( )"));
    auto f = entrada<int (*)()>("EPSON_Serial_Fechar_Porta", rotulo);
    iRetornoEpson = f ? f() : 1;
    return Resultado(rotulo, iRetornoEpson == 0);
}

// Restarts the connection and then queries the printer. The result of Eps_AbrirPorta is not used,
// because the status query below gives the answer; any message about the opening has already been
// shown by then.
bool Eps_VerificaECFLigado()
{
    Eps_FecharPorta();
    // Gives the port 100 milliseconds between closing and opening.
    Dormir(100);
    Eps_AbrirPorta();
    QByteArray buf(20, ' ');
    buf.append('\0');
    auto f = entrada<int (*)(char *)>("EPSON_Obter_Estado_Impressora", QStringLiteral("Eps_VerificaECFLigado"));
    iRetornoEpson = f ? f(buf.data()) : 1;
    if (!Eps_AnalisarRetorno(iRetornoEpson, true))
        return false;
    bool ok = false;
    const QString estado = Buffer(buf).mid(8, 4).trimmed();
    // Four hexadecimal digits reach at most 0xFFFF, so a value below 0x8000 means that the offline
    // bit is off: "0001" gives true and "8000" gives false. A blank field counts as 0. The text
    // comes from this function's own query, not from the record the analysis read afterwards.
    return (estado.isEmpty() ? 0 : estado.toInt(&ok, 16)) < 0x8000;
}

// Ends in a separator, so a file name can be appended directly.
QString Eps_PathRetorno()
{
    return QStringLiteral("C:\\");
}

// ---- fiscal coupon ----

bool Eps_AbrirCupom(const QString &sDocumento, int iNumero)
{
    const QStringList args = {sDocumento, QString(), QString(), QString()};
    const QString rotulo = QStringLiteral("Eps_AbrirCupom");
    Log(rotulo, ChamadaEpson("EPSON_Fiscal_Abrir_Cupom", args + QStringList{QString::number(iNumero)}));
    using T = int (*)(const char *, const char *, const char *, const char *, int);
    auto f = entrada<T>("EPSON_Fiscal_Abrir_Cupom", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    // The converted bytes stay in a named variable because the library receives a pointer into
    // them, which must remain valid until the call returns. The other calls in this driver follow
    // the same pattern.
    const QByteArray d = A(sDocumento);
    iRetornoEpson = f(d.constData(), "", "", "", iNumero);
    return Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
}

// Same library function as Eps_AbrirCupom, but with name and address, the number fixed at 3 and no
// log lines.
bool Eps_AbrirCupomMFD(const QString &sDocumento, const QString &sNome, const QString &sEndereco)
{
    using T = int (*)(const char *, const char *, const char *, const char *, int);
    auto f = entrada<T>("EPSON_Fiscal_Abrir_Cupom", QStringLiteral("Eps_AbrirCupomMFD"));
    if (!f)
        return false;
    // The name is cut at 30 characters and the address is spread over two texts of 40 and 39. Of
    // an address of 100 characters the first 79 are sent and the last 21 are dropped.
    const QByteArray d = A(sDocumento), n = A(sNome.left(30)), e1 = A(sEndereco.left(40)), e2 = A(sEndereco.mid(40, 39));
    iRetornoEpson = f(d.constData(), n.constData(), e1.constData(), e2.constData(), 3);
    return Eps_AnalisarRetorno(iRetornoEpson, true);
}

namespace {
// Shared body of the two functions that identify the customer. logar switches the opening log line
// and Resultado together, so a logged call has both. The texts are passed at full length, without
// the cuts made in Eps_AbrirCupomMFD, and the second address text goes empty.
bool dadosUsuario(const QString &rotulo, const QString &doc, const QString &nome, const QString &end, int numero, bool logar)
{
    if (logar)
        Log(rotulo, ChamadaEpson("EPSON_Fiscal_Dados_Usuario", {doc, nome, end, QString(), QString::number(numero)}));
    using T = int (*)(const char *, const char *, const char *, const char *, int);
    auto f = entrada<T>("EPSON_Fiscal_Dados_Usuario", rotulo);
    if (!f)
        return logar ? Resultado(rotulo, false) : false;
    const QByteArray d = A(doc), n = A(nome), e = A(end);
    iRetornoEpson = f(d.constData(), n.constData(), e.constData(), "", numero);
    const bool ok = Eps_AnalisarRetorno(iRetornoEpson, true);
    return logar ? Resultado(rotulo, ok) : ok;
}
} // namespace

// Sends document, name and address with the number fixed at 3, unlogged.
bool Eps_IdentificaConsumidor(const QString &sDocumento, const QString &sNome, const QString &sEndereco)
{
    return dadosUsuario(QStringLiteral("Eps_IdentificaConsumidor"), sDocumento, sNome, sEndereco, 3, false);
}

// Sends the document alone with the caller's number, and logs the call.
bool Eps_IdentificarConsumidor(const QString &sDocumento, int iNumero)
{
    return dadosUsuario(QStringLiteral("Eps_IdentificarConsumidor"), sDocumento, QString(), QString(), iNumero, true);
}

// Prepares the item's texts in the form the library takes, logs them and sells the item. The
// prepared values go to both the log and the call, so the log shows what was sent.
bool Eps_RegistrarItem(const DadosRegistrarItem &Item)
{
    const QString rotulo = QStringLiteral("Eps_RegistrarItem");
    // A blank unit becomes "UN" and a longer one is cut to three characters: "CAIXA" becomes
    // "CAI".
    const QString unidade = Item.sUnidade.trimmed().isEmpty() ? QStringLiteral("UN") : Item.sUnidade.trimmed().left(3);
    // The quantity is read in Brazilian format and written again with three decimals before the
    // separators go: "2,5" becomes 2.500 and then "2500". Removing the comma directly would give
    // "25". Text that cannot be read as a number becomes 0 and is sent as "0000". The digits carry
    // three decimals whatever iQtdeCasasDecimais, which is sent beside them.
    const double q = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(Item.sQuantidade.trimmed());
    const QString quantidade = AjustarValorNumerico(QString::number(q, 'f', 3));
    QString aliquota = AjustarValorNumerico(Item.sAliquota.trimmed());
    if (aliquota.startsWith(QLatin1Char('F')) || aliquota.startsWith(QLatin1Char('I')) || aliquota.startsWith(QLatin1Char('N')))
        aliquota = aliquota.left(1);
    // Unlike the quantity, the price is not reformatted: "12,90" becomes "1290", and its decimals
    // must already agree with iCasasDecimais.
    const QString preco = AjustarValorNumerico(Item.sValorUnitario.trimmed());
    Log(rotulo, ChamadaEpson("EPSON_Fiscal_Vender_Item",
                             {Item.sCodigo.trimmed(), Item.sDescricao.trimmed(), quantidade,
                              QString::number(Item.iQtdeCasasDecimais), unidade, preco,
                              QString::number(Item.iCasasDecimais), aliquota, QStringLiteral("1")}));
    using T = int (*)(const char *, const char *, const char *, int, const char *, const char *, int, const char *, int);
    auto f = entrada<T>("EPSON_Fiscal_Vender_Item", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const QByteArray c = A(Item.sCodigo.trimmed()), d = A(Item.sDescricao.trimmed()), qt = A(quantidade),
                     u = A(unidade), p = A(preco), a = A(aliquota);
    iRetornoEpson = f(c.constData(), d.constData(), qt.constData(), Item.iQtdeCasasDecimais, u.constData(),
                      p.constData(), Item.iCasasDecimais, a.constData(), 1);
    return Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
}

bool Eps_CancelarItem(const QString &sItem)
{
    return comando(QStringLiteral("Eps_CancelarItem"), "EPSON_Fiscal_Cancelar_Item", {sItem}, true,
                   ChamadaEpson("EPSON_Fiscal_Cancelar_Item", {sItem}));
}

// On failure iNumero keeps its earlier value. An answer that is not a number gives 0 and still
// returns true, so true with 0 means that no item number was obtained.
bool Eps_UltimoItemVendido(int &iNumero, bool bExibir)
{
    QString s;
    if (!ler(QStringLiteral("Eps_UltimoItemVendido"), "EPSON_Obter_Numero_Ultimo_Item", 11, s, bExibir))
        return false;
    bool ok = false;
    iNumero = s.trimmed().toInt(&ok);
    if (!ok)
        iNumero = 0;
    return true;
}

// Reads with messages off, so a failure shows no box, although the analysis still runs. sSubTotal
// changes only on success and receives the library's text as read, without conversion to a number.
bool Eps_SubTotalCupomFiscal(QString &sSubTotal)
{
    const QString rotulo = QStringLiteral("Eps_SubTotalCupomFiscal");
    Log(rotulo, QStringLiteral("EPSON_Fiscal_Obter_SubTotal( )"));
    QString s;
    const bool ok = ler(rotulo, "EPSON_Fiscal_Obter_SubTotal", 21, s, false);
    if (ok) {
        sSubTotal = s;
        Log(rotulo, QStringLiteral("Subtotal = ") + s);
    }
    return Resultado(rotulo, ok);
}

bool Eps_TotalizarCupom(const QString &sAcrescimoDesconto, const QString &sTipo, const QString &sValor, int iCasas)
{
    const QString rotulo = QStringLiteral("Eps_TotalizarCupom");
    const QString valor = AjustarValorNumerico(sValor);
    // "0,00" becomes "000" and there is nothing to apply, so the step succeeds without touching
    // the printer. The comparison is with exactly three zeros: "0" or "0,000" would go on to the
    // command.
    if (valor == QLatin1String("000"))
        return true;
    Dormir(500);
    // Any value other than "D" is sent as a surcharge, and any type other than "%" as an amount in
    // money. There is no check for unknown letters.
    const bool desconto = sAcrescimoDesconto == QLatin1String("D");
    const bool percentual = sTipo == QLatin1String("%");
    Log(rotulo, ChamadaEpson("EPSON_Fiscal_Desconto_Acrescimo_Subtotal",
                             {valor, QString::number(iCasas), B(desconto), B(percentual)}));
    using T = int (*)(const char *, int, bool, bool);
    auto f = entrada<T>("EPSON_Fiscal_Desconto_Acrescimo_Subtotal", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const QByteArray v = A(valor);
    iRetornoEpson = f(v.constData(), iCasas, desconto, percentual);
    return Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
}

// Registers one payment. The value goes as digits with its number of decimals beside it: "25,00"
// with iCasas 2 is sent as "2500". The separators may already have been removed by the caller;
// removing them again changes nothing.
bool Eps_EfetuarFormaPagto(const QString &sForma, const QString &sValor, int iCasas)
{
    const QString rotulo = QStringLiteral("Eps_EfetuarFormaPagto");
    const QString valor = AjustarValorNumerico(sValor);
    Log(rotulo, ChamadaEpson("EPSON_Fiscal_Pagamento", {sForma, valor, QString::number(iCasas), QString(), QString()}));
    using T = int (*)(const char *, const char *, int, const char *, const char *);
    auto f = entrada<T>("EPSON_Fiscal_Pagamento", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    const QByteArray fo = A(sForma), v = A(valor);
    iRetornoEpson = f(fo.constData(), v.constData(), iCasas, "", "");
    return Resultado(rotulo, Eps_AnalisarRetorno(iRetornoEpson, true));
}

// Prints the closing message and then closes the coupon. The two are separate commands: if the
// message fails, the coupon is not closed, and if the closing fails, the message has already been
// sent.
bool Eps_TerminarFechatoCupom(const QString &sMensagem)
{
    const QString rotulo = QStringLiteral("Eps_TerminarFechatoCupom");
    QStringList linhas;
    // The message is cut into eight slices of 56 characters, 448 in all; anything beyond is not
    // sent. Slices past the end of a short message are empty, but the list still has eight
    // entries, which is the number of texts passed to the command.
    for (int i = 0; i < 8; ++i)
        linhas << Untfuncoes::AcertaTexto(sMensagem.mid(i * 56, 56), QLatin1Char('E'), 56);
    Log(rotulo, ChamadaEpson("EPSON_Fiscal_Imprimir_Mensagem", linhas));
    if (!comando(rotulo, "EPSON_Fiscal_Imprimir_Mensagem", linhas))
        return Resultado(rotulo, false);
    // Records the outcome of the message before the closing starts, so the log tells which of the
    // two steps failed. The closing itself is reported through the return value alone.
    Resultado(rotulo, true);
    using T = int (*)(bool, bool);
    auto f = entrada<T>("EPSON_Fiscal_Fechar_Cupom", rotulo);
    if (!f)
        return false;
    iRetornoEpson = f(true, false);
    return Eps_AnalisarRetorno(iRetornoEpson, true);
}

// Supplies the driver's own steps to the shared closing routine, which receives them as callbacks
// together with the coupon's identification, payments and message lines.
bool Eps_FinalizarCupom(const DadosFinalizarCupomECF &Cupom)
{
    FechamentoCupom f;
    // Captures Cupom by reference, which holds because the callbacks are used while this function
    // is still running. The adjustment is sent with two decimals, so its text must have two as
    // well.
    f.totalizar = [&] { return Eps_TotalizarCupom(Cupom.sAcresDesc, Cupom.sTipoAcresDesc, Cupom.sValorAcresDesc, 2); };
    f.pagar = [](const tFinalizadores &p) {
        // The pattern fixes two decimals before the separator is removed: 12.5 becomes 12.50 and
        // then "1250", matching the 2 sent with it. Without the fixed pattern, the same payment
        // could go out as "125".
        return Eps_EfetuarFormaPagto(p.ECF_DESCRICAO, AjustarValorNumerico(p.Valor.format(QStringLiteral("##########0.00"))), 2);
    };
    f.terminar = [](const QString &texto) { return Eps_TerminarFechatoCupom(texto); };
    f.cupomAberto = [](bool &erro) { return Eps_CupomFiscalAberto(erro); };
    // Must stay equal to the slice width in Eps_TerminarFechatoCupom, or the lines would be laid
    // out for one width and cut at another.
    f.largura = 56;
    return FecharCupomSemRepetirPagamentos(f, Cupom.sNumSerie, Cupom.sCOO, Cupom.sCCF, Cupom.Finalizadores, Cupom.slMensagem,
                                           Cupom.bBloquearEntrada);
}

// With bVerificarStatus false, the result is true as soon as the command has been sent, whatever
// the printer answered; the answer remains in iRetornoEpson. bExibir matters only when the status
// is checked.
bool Eps_CancelarCupom(bool bVerificarStatus, bool bExibir)
{
    const QString rotulo = QStringLiteral("Eps_CancelarCupom");
    Log(rotulo, QStringLiteral("EPSON_Fiscal_Cancelar_Cupom( )"));
    auto f = entrada<int (*)()>("EPSON_Fiscal_Cancelar_Cupom", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoEpson = f();
    return Resultado(rotulo, bVerificarStatus ? Eps_AnalisarRetorno(iRetornoEpson, bExibir) : true);
}

// Reads the coupon state without judging it, so no box appears and the port is not reopened. The
// two results belong together: false with bErroComunicacao set means the state is unknown, not
// that the coupon is closed.
bool Eps_CupomFiscalAberto(bool &bErroComunicacao)
{
    QString estado;
    ler(QStringLiteral("Eps_CupomFiscalAberto"), "EPSON_Obter_Estado_Cupom", 58, estado, true, false);
    // Relies on ler having run no analysis, which could have overwritten iRetornoEpson by
    // reopening the port.
    bErroComunicacao = iRetornoEpson != 0;
    return estado.left(2) == QLatin1String("01");
}

bool Eps_NumeroCupom(QString &sCOO)
{
    // not judged (no message), but a printer that did not answer gives no number: the callers
    // would store a stale or blank COO as the document's
    QString registro;
    const bool ok = Contadores(registro, false);
    // The COO is the first six characters of the counters record. On failure sCOO is emptied
    // rather than left as it was, because ler fills the record even when the call failed.
    sCOO = ok ? registro.left(6) : QString();
    return ok;
}

// The result is true whatever the printer or the lookup gave; the actual answer can be seen only
// in iRetornoEpson. No status analysis runs, so a failure shows no message.
bool Eps_AbrirGaveta()
{
    const QString rotulo = QStringLiteral("Eps_AbrirGaveta");
    Log(rotulo, QStringLiteral("EPSON_Impressora_Abrir_Gaveta( )"));
    auto f = entrada<int (*)()>("EPSON_Impressora_Abrir_Gaveta", rotulo);
    iRetornoEpson = f ? f() : 1;
    return Resultado(rotulo, true);
}

bool Eps_AcionaGuilhotina()
{
    // The defaults of comando fill in the arguments, the message flag and the log text. The result
    // follows the printer's status, unlike that of Eps_AbrirGaveta.
    return comando(QStringLiteral("Eps_AcionaGuilhotina"), "EPSON_Impressora_Cortar_Papel");
}

} // namespace Untepson
