/*
 * Adds to the base store the rows needed by reports that span several openings or two days. The
 * base SetUp() opens the database and writes the registers, movimentoContado() fills opening 1 of
 * terminal 1, and the rest goes on top with sale numbers 30, 31 and 40, clear of the 1 to 6
 * already taken. The sale helpers write to dia(), so the second day's sale is spelled out in SQL
 * with its own date.
 */
#include "DiarioFixture.h"

#include <QFile>

void DiarioFixture::SetUp()
{
    RelatorioFixture::SetUp();
    movimentoContado();
    const SqlParams d{{"D", dia()}};
    executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO) VALUES (1, 2, 'CAIXA 2', 'S')"));
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                            "CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) VALUES (1, 2, :D, 1, 'F', 50, '09:15:00', 1, 1)"), d);
    // venda() inserts the sale for terminal 1; the extra column then moves it to terminal 2.
    venda(30, 1, 40, {{"PDV_CODIGO", 2}});
    item(30, 1, 10, 1, 2, 20);
    pagamento(30, 1, 1, 40);
    // System and counted amounts are both 40, the 2 x 20 of the sale, so there is no difference.
    contagem(dia(), 2, 1, 1, 40, 40);
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                            "CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) VALUES (1, 1, :D, 2, 'A', 0, '19:00:00', 2, 1)"), d);
    venda(31, 1, 70, {}, QStringLiteral("F"), 2);
    item(31, 1, 10, 1, 1, 70);
    pagamento(31, 1, 1, 70);
    executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_SEQUENCIA, CAI_DTFECHAMENTO, "
                            "CAI_HRFECHAMENTO) VALUES (1, :D, 'N', 4, :D, '23:10:00')"), d);

    const SqlParams d2{{"D", dia2()}};
    executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                            "CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) VALUES (1, 1, :D, 1, 'F', 80, '07:45:00', 2, 1)"), d2);
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, "
                            "VEN_SITUACAO, VEN_VLRBRUTO, VEN_VLRDESCTO, VEN_TROCO, VEN_GORJETA, VEN_DIFERENCA, VEN_VLRCVALE, "
                            "VEN_VLRTOTAL) VALUES (1, :D, 40, 1, 1, 1, 'F', 25, 0, 0, 0, 0, 0, 25)"), d2);
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, CAI_ABERTURA, "
                            "PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO, VIT_CANCITEM, "
                            "VIT_TIPOVENDASITE, VIT_HORA) VALUES (1, :D, 40, 1, 1, 1, 20, 1, 5, 5, 25, 'N', 'N', 1, '08:30:00')"), d2);
    executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                            "VALUES (1, :D, 40, 1, 1, 25)"), d2);
    // 105 is the initial 80 plus the sale of 25.
    contagem(dia2(), 1, 1, 1, 105, 105);
    executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N')"), d2);
}

// A file that cannot be opened reads as empty text, just like an empty file. Latin-1 turns each
// byte into one character.
QString DiarioFixture::lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}
