/*
 * Lays out the consumer's receipt of an answered document as fixed-width text with a QR code, and
 * sends it to a printer or into a PDF. The printing entry points just set the options for
 * Imprimir, which has EscreverDanfe write each copy. GerarPdf goes through MontarRelatorio, which
 * runs the same EscreverDanfe into memory, takes the printer's commands out and hands plain rows
 * and a redrawn QR code to the report. A layout change therefore reaches both outputs, and a new
 * printer command in EscreverDanfe must also be added to those MontarRelatorio removes.
 */
#include "fiscal/invoice/qfx/ImprimirNota.h"

#include "core/Prompt.h"
#include "core/TMDIdentity.h"
#include "fiscal/invoice/qfx/ChaveAcesso.h"
#include "printing/ArquivoImpressao.h"
#include "printing/RelatorioWindows.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

namespace Nfce {

namespace {

// Pads on the left only: 32 characters on 48 columns leave 16, and 8 blanks go in front. An odd
// remainder rounds down, and text as wide as the paper or wider is returned whole, neither cut nor
// wrapped.
QString centrarLinha(const QString &texto, int colunas)
{
    const int sobra = colunas - int(texto.size());
    return sobra > 0 ? QString(sobra / 2, QLatin1Char(' ')) + texto : texto;
}

// The text on the left and the value on the right of one line.
QString linhaValor(const QString &esquerda, const QString &direita, int colunas)
{
    // At least one blank keeps the two parts apart when they don't fit, at the price of a longer
    // line. The 47-character tax label with "1,00" on 48 columns gives -3, so one blank is used
    // and the line has 52 characters.
    const int brancos = colunas - int(esquerda.size()) - int(direita.size());
    return esquerda + QString(qMax(1, brancos), QLatin1Char(' ')) + direita;
}

QString valorDanfe(Currency v) { return v.format(QStringLiteral("#,##0.00")); }

QString quantidadeDanfe(Currency q)
{
    // Three decimals are written first and dropped when they are all zero: "2,000" becomes "2"
    // while "1,500" stays. The test counts on format() giving a decimal comma.
    QString s = q.format(QStringLiteral("0.000"));
    return s.endsWith(QLatin1String(",000")) ? s.left(s.size() - 4) : s;
}

QString nomePagamento(TTipoPagamento t)
{
    switch (t) {
    case TTipoPagamento::tpDinheiro: return QStringLiteral("Dinheiro");
    case TTipoPagamento::tpCheque: return QStringLiteral("Cheque");
    case TTipoPagamento::tpCredito: return QStringLiteral("Cartão de Crédito");
    case TTipoPagamento::tpDebito: return QStringLiteral("Cartão de Débito");
    case TTipoPagamento::tpLoja: return QStringLiteral("Crédito Loja");
    case TTipoPagamento::tpAlimentacao: return QStringLiteral("Vale Alimentação");
    case TTipoPagamento::tpRefeicao: return QStringLiteral("Vale Refeição");
    case TTipoPagamento::tpPresente: return QStringLiteral("Vale Presente");
    case TTipoPagamento::tpCombustivel: return QStringLiteral("Vale Combustível");
    case TTipoPagamento::tpOutros: break;
    }
    return QStringLiteral("Outros");
}

// "dd/mm/yyyy hh:nn:ss" of an answer moment "yyyy-mm-dd?hh:nn:ss...".
QString momentoDanfe(const QString &dh)
{
    // The parts are cut by position, not parsed, so a zone offset after the 19th character is
    // dropped and the hour printed is the one the answer carries. A shorter text is returned
    // unchanged.
    if (dh.size() < 19)
        return dh;
    return dh.mid(8, 2) + QLatin1Char('/') + dh.mid(5, 2) + QLatin1Char('/') + dh.left(4) + QLatin1Char(' ') + dh.mid(11, 8);
}

} // namespace

QString TImprimirNota::EnderecoConsulta(const QString &urlQr)
{
    const qsizetype q = urlQr.indexOf(QLatin1Char('?'));
    return q < 0 ? urlQr : urlQr.left(q);
}

// The checks on key and QR code come before the first write, so a refused document leaves nothing
// in the job. An ErroImpressao raised later ends the copy partway and comes back as the returned
// error; what was written up to then is not taken back.
ResultadoExtrato TImprimirNota::EscreverDanfe(const TQfxNFCe &q, const TMDIdentity &loja, const OpcoesDanfe &o,
                                              bool viaConsumidor, ArquivoImpressao &F, int colunas)
{
    const TRetorno &ret = q.Retorno;
    const TNota &n = q.NotaFiscal.Nota();
    const QString chave = ret.chNFe.trimmed();
    // 44 characters, digits but for an alphanumeric CNPJ's upper-case letters in its places
    if (chave.size() != 44 || DigitoVerificadorChave(QStringView(chave).left(43)) < 0)
        return {QStringLiteral("Chave de acesso inválida no retorno: %1").arg(ret.chNFe)};
    // a key with a wrong digit names no document the consumer can look up: nothing is printed
    if (!ChaveAcessoValida(chave))
        return {QStringLiteral("Chave de acesso inválida no retorno (dígito verificador não confere): %1").arg(chave)};
    // MontarRelatorio builds this code again from the same address and correction level to find
    // its raster among the bytes, so both calls must change together.
    const MatrizQr qr = TNFCeDanfe::GerarQrCode(ret.xUrlDanfe, TErrorCorretion::QualityMedium);
    if (ret.xUrlDanfe.trimmed().isEmpty() || qr.lado == 0)
        return {QStringLiteral("Não foi possível gerar o QR Code do documento.")};
    const QString divisoria(colunas, QLatin1Char('-'));
    auto linha = [&](const QString &texto) { F.escrever(texto + QLatin1Char('\n')); };
    // The length is given because the command that ends bold has a zero byte, where a plain C
    // string would stop after two bytes.
    auto negrito = [&](bool sim) { F.escreverBytes(sim ? QByteArray("\x1b\x45\x01", 3) : QByteArray("\x1b\x45\x00", 3)); };
    try {
        for (const QString &l : TNFCeDanfe::LinhasCabecalho(q, loja))
            linha(l.startsWith(QLatin1String("CNPJ: ")) ? centrarLinha(l, colunas) : l);
        linha(divisoria);
        negrito(true);
        if (o.sat) {
            linha(centrarLinha(QStringLiteral("Extrato No. ") + ret.nCFe, colunas));
            linha(centrarLinha(QStringLiteral("CUPOM FISCAL ELETRONICO - SAT"), colunas));
        } else {
            linha(centrarLinha(QStringLiteral("DANFE NFC-e - Documento Auxiliar"), colunas));
            linha(centrarLinha(QStringLiteral("da Nota Fiscal de Consumidor Eletrônica"), colunas));
        }
        negrito(false);
        if (n.tpAmb == 2)
            linha(centrarLinha(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), colunas));
        linha(divisoria);
        if (o.detalhe) {
            linha(QStringLiteral("# CÓDIGO DESCRIÇÃO QTD UN VL.UNIT VL.TOTAL"));
            for (int i = 0; i < q.NotaFiscal.ProdutosCount(); ++i) {
                const TProdutos &p = *q.NotaFiscal.ObterProduto(i);
                // The code and the description go in through one arg() call, so a "%3" inside a
                // product code is not taken for a placeholder. Item 1 is numbered 001.
                linha(QStringLiteral("%1 %2 %3").arg(p.nItem, 3, 10, QLatin1Char('0')).arg(p.cProd, p.xProd));
                linha(linhaValor(QStringLiteral("    ") + quantidadeDanfe(p.qCom) + QLatin1Char(' ') + p.uCom + QStringLiteral(" x ")
                                    + valorDanfe(p.vUnCom),
                                valorDanfe(p.vProd), colunas));
            }
            linha(divisoria);
        }
        linha(linhaValor(QStringLiteral("QTD. TOTAL DE ITENS"), QString::number(q.NotaFiscal.ProdutosCount()), colunas));
        // The products' sum before discount and surcharge; the amount to pay below is the
        // document's own vNF, not worked out from the lines printed here.
        linha(linhaValor(QStringLiteral("VALOR TOTAL R$"), valorDanfe(n.vProd), colunas));
        if (!Currency(n.vDesc).isZero())
            linha(linhaValor(QStringLiteral("Desconto R$"), valorDanfe(n.vDesc), colunas));
        if (!Currency(n.vOutro).isZero())
            linha(linhaValor(QStringLiteral("Acréscimo R$"), valorDanfe(n.vOutro), colunas));
        negrito(true);
        linha(linhaValor(QStringLiteral("VALOR A PAGAR R$"), valorDanfe(n.vNF), colunas));
        negrito(false);
        linha(linhaValor(QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("VALOR PAGO R$"), colunas));
        for (int i = 0; i < q.NotaFiscal.FormaPagtosCount(); ++i) {
            const TFormaPagtos &pg = *q.NotaFiscal.ObterFormaPagto(i);
            linha(linhaValor(nomePagamento(pg.tPag), valorDanfe(pg.vPag), colunas));
        }
        // The change comes from the caller's options, not from the document, and is printed even
        // when zero, unlike the discount, surcharge and taxes.
        linha(linhaValor(QStringLiteral("Troco R$"), valorDanfe(o.troco), colunas));
        if (!Currency(n.vTotTrib).isZero())
            linha(linhaValor(QStringLiteral("Tributos Totais Incidentes (Lei 12.741/2012) R$"), valorDanfe(n.vTotTrib), colunas));
        linha(divisoria);
        if (o.contingencia) {
            negrito(true);
            linha(centrarLinha(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), colunas));
            negrito(false);
            linha(centrarLinha(QStringLiteral("Pendente de autorização"), colunas));
            linha(centrarLinha(viaConsumidor ? QStringLiteral("Via consumidor") : QStringLiteral("Via estabelecimento"), colunas));
            linha(divisoria);
        }
        if (!o.sat) {
            linha(centrarLinha(QStringLiteral("Consulte pela Chave de Acesso em"), colunas));
            linha(centrarLinha(EnderecoConsulta(ret.xUrlDanfe), colunas));
        }
        linha(centrarLinha(TNFCeDanfe::ChaveEmGrupos(ret.chNFe).trimmed(), colunas));
        linha(divisoria);
        // The consumer is named only when the document has an identification; a type other than
        // tdCNPJ is labelled CPF.
        if (ehNulo(n.IDCONS) || n.IDCONS.trimmed().isEmpty())
            linha(centrarLinha(QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO"), colunas));
        else
            linha(centrarLinha(QStringLiteral("CONSUMIDOR ") + (n.TIPOIDCONS == TTipoDocumento::tdCNPJ ? QStringLiteral("CNPJ: ")
                                                                                                  : QStringLiteral("CPF: "))
                              + n.IDCONS,
                          colunas));
        linha(divisoria);
        if (o.sat) {
            linha(centrarLinha(QStringLiteral("SAT No. ") + ret.nSerieSAT, colunas));
            linha(centrarLinha(momentoDanfe(ret.dhRetorno), colunas));
        } else {
            linha(centrarLinha(QStringLiteral("NFC-e nº %1 Série %2 %3").arg(n.nNF, 9, 10, QLatin1Char('0')).arg(n.serie, 3, 10, QLatin1Char('0')).arg(momentoDanfe(n.dhEmi)),
                          colunas));
            if (!o.contingencia) {
                linha(centrarLinha(QStringLiteral("Protocolo de autorização: ") + ret.nProt, colunas));
                linha(centrarLinha(QStringLiteral("Data de autorização: ") + momentoDanfe(ret.dhRetorno), colunas));
            }
        }
        linha(QString());
        // The text is centred with blanks, but the image needs the printer's own alignment. It is
        // set back to the left right after, or the lines padded by centrarLinha would be shifted
        // twice.
        F.escreverBytes(QByteArray("\x1b\x61\x01", 3)); // centred
        F.escreverBytes(TNFCeDanfe::RasterQrCode(qr, 2, 3, colunas * 12));
        F.escreverBytes(QByteArray("\x1b\x61\x00", 3));
        linha(QString());
        linha(divisoria);
        // The additional information: the sale's complementary text (its order numbers, the
        // system's name, web address and MD5) and, when the sale has them, its approximate taxes.
        QString adicional = n.InfCpl.trimmed();
        if (!loja.sMsgTributos.trimmed().isEmpty())
            adicional += QStringLiteral("\rTrib aprox R$: ") + loja.sMsgTributos.trimmed();
        if (!adicional.trimmed().isEmpty()) {
            // "\r\n" is tried first so that a pair counts as one break, not two. The tax text is
            // joined with a lone "\r", so with no complementary text before it a blank line is
            // printed first.
            static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
            for (const QString &l : adicional.split(quebra))
                linha(l.trimmed());
            linha(divisoria);
        }
    } catch (const ErroImpressao &e) {
        return {e.texto()};
    }
    return {};
}

ResultadoExtrato TImprimirNota::Imprimir(const TQfxNFCe &q, const TMDIdentity &loja, const OpcoesDanfe &o)
{
    ResultadoExtrato r;
    // A contingency DANFE goes out twice: the consumer's copy, then the establishment's.
    const int vias = o.contingencia && !o.sat ? 2 : 1;
    // A fresh result counts as ok, which lets the loop start; the first failure ends it, so the
    // establishment's copy is not tried after the consumer's failed.
    for (int via = 0; via < vias && r.ok(); ++via)
        r = TNFCeDanfe::ImprimirNoRelatorio(RelatorioDanfe, QStringLiteral("Nenhuma impressora configurada para o DANFE da NFC-e."),
                                            QStringLiteral("Não foi possível abrir a impressora do DANFE da NFC-e."),
                                            [&](ArquivoImpressao &F, int colunas) {
                                                return EscreverDanfe(q, loja, o, via == 0, F, colunas);
                                            });
    if (!r.ok()) {
        PromptMessage m;
        m.texto = (o.sat ? QStringLiteral("Extrato do SAT não impresso: ") : QStringLiteral("DANFE da NFC-e não impresso: ")) + r.erro;
        PromptService::atual().mensagem(m);
    }
    return r;
}

ResultadoExtrato TImprimirNota::ImprimirDanfeNFCe(const TQfxNFCe &q, const TMDIdentity &loja, Currency troco, bool contingencia)
{
    return Imprimir(q, loja, {.sat = false, .detalhe = false, .contingencia = contingencia, .troco = troco});
}

ResultadoExtrato TImprimirNota::ImprimirDanfeNFCeDetalheVenda(const TQfxNFCe &q, const TMDIdentity &loja, Currency troco,
                                                              bool contingencia)
{
    return Imprimir(q, loja, {.sat = false, .detalhe = true, .contingencia = contingencia, .troco = troco});
}

ResultadoExtrato TImprimirNota::ImprimirSAT(const TQfxNFCe &q, const TMDIdentity &loja, Currency troco)
{
    return Imprimir(q, loja, {.sat = true, .detalhe = false, .contingencia = false, .troco = troco});
}

ResultadoExtrato TImprimirNota::ImprimirSATDetalheVenda(const TQfxNFCe &q, const TMDIdentity &loja, Currency troco)
{
    return Imprimir(q, loja, {.sat = true, .detalhe = true, .contingencia = false, .troco = troco});
}

ResultadoExtrato TImprimirNota::MontarRelatorio(const TQfxNFCe &q, const TMDIdentity &loja, const OpcoesDanfe &o,
                                               const QString &pastaPrograma, RelatorioWindows &r)
{
    constexpr int colunas = 48;
    // The receipt as the printer would get it, then its text without the printer's commands.
    ArquivoImpressao F;
    F.abrirMemoria();
    // The PDF takes the consumer's copy. EscreverDanfe also makes the key and QR-code checks, so
    // past this point the code generated below has modules to draw.
    const ResultadoExtrato e = EscreverDanfe(q, loja, o, true, F, colunas);
    if (!e.ok())
        return e;
    const MatrizQr qr = TNFCeDanfe::GerarQrCode(q.Retorno.xUrlDanfe, TErrorCorretion::QualityMedium);
    QByteArray bytes = F.conteudo();
    // The raster goes first, and whole: its bytes may hold a line feed or one of the short
    // sequences removed next, which would split it into rows or leave it impossible to match.
    bytes.replace(TNFCeDanfe::RasterQrCode(qr, 2, 3, colunas * 12), QByteArray());
    for (const char *cmd : {"\x1b\x45\x01", "\x1b\x45\x00", "\x1b\x61\x01", "\x1b\x61\x00"}) // bold, alignment
        bytes.replace(QByteArray(cmd, 3), QByteArray());
    std::vector<QStringList> linhas;
    // Each byte is read as one character, so accents come out right only while the memory job
    // holds Latin-1 text. Each line becomes a row of one column.
    for (const QString &l : QString::fromLatin1(bytes).split(QLatin1Char('\n')))
        linhas.push_back({l});
    // The text ends in a line feed, so the split leaves an empty last row; blank rows at the end
    // are dropped, those in the middle stay.
    while (!linhas.empty() && linhas.back().first().isEmpty())
        linhas.pop_back();

    // Each module is a square of 4 pixels a side, with the 4 empty modules a QR code needs around
    // it: 25 modules give 25 * 4 + 32 = 132 pixels a side.
    constexpr int pontos = 4;
    QImage imagem(qr.lado * pontos + 8 * pontos, qr.lado * pontos + 8 * pontos, QImage::Format_Mono);
    // In a Format_Mono image with its default colours index 1 is white and 0 black, so the sheet
    // starts white and the dark modules are set to 0.
    imagem.fill(1);
    for (int y = 0; y < qr.lado; ++y)
        for (int x = 0; x < qr.lado; ++x)
            if (qr.modulos[size_t(y * qr.lado + x)])
                for (int dy = 0; dy < pontos; ++dy)
                    for (int dx = 0; dx < pontos; ++dx)
                        imagem.setPixel((x + 4) * pontos + dx, (y + 4) * pontos + dy, 0);

    QString erro;
    if (!r.Carregar(QDir(pastaPrograma).filePath(QStringLiteral("Relatorios/DanfeNFCe.json")), erro))
        return {erro};
    r.DefinirLinhas(std::move(linhas));
    r.DefinirImagem(imagem);
    return {};
}

ResultadoExtrato TImprimirNota::GerarPdf(const TQfxNFCe &q, const TMDIdentity &loja, const OpcoesDanfe &o,
                                        const QString &pastaPrograma, const QString &pastaDestino, QString &arquivo)
{
    RelatorioWindows r;
    const ResultadoExtrato montado = MontarRelatorio(q, loja, o, pastaPrograma, r);
    if (!montado.ok())
        return montado;
    QString erro;
    const QString pasta = QDir::cleanPath(pastaDestino);
    if (!QDir().mkpath(pasta))
        return {QStringLiteral("Não foi possível criar a pasta ") + pasta + QLatin1Char('.')};
    QString digitos = q.Retorno.chNFe;
    // Everything but digits goes, including blanks around the key and the letters of an
    // alphanumeric CNPJ, so the name can have fewer than 44 characters before the suffix.
    digitos.remove(QRegularExpression(QStringLiteral("\\D")));
    const QString destino = QDir(pasta).filePath(digitos + QStringLiteral("-nfe.pdf"));
    if (!r.SalvarPdf(destino, erro))
        return {erro};
    // Set last, so after a failure the caller's variable is as it was.
    arquivo = destino;
    return {};
}

} // namespace Nfce
