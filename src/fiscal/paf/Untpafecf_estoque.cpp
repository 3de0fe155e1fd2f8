/*
 * Builds the stock file from the last saved stock position, writes it in one step and signs it.
 * ConfirmarArqEstoque asks the operator and passes the chosen items as text to ArqEstoque, which
 * gets the file name, has LinhasArqEstoque build the lines and tells the outcome. The lines are
 * one E1 for the store and printer, one E2 per active item and an E9 with the count. Blanks turned
 * into "?" show that DBPAF holds a change made outside the program. The success message and the
 * audit row come only after the signature.
 */
#include "fiscal/paf/Untpafecf_estoque.h"
#include "core/startup/Pastas.h"

#include "core/Untfuncoes_validation.h"
#include "core/ArquivoAtomico.h"
#include "core/Currency.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/paf/Untpafecf.h"
#include "fiscal/paf/Untpafecf_ganchos.h"

#include <QDir>

namespace Untpafecf {

namespace {

const QString kTituloEstoque = QStringLiteral("ATENÇÃO");

QString texto(const QString &t, int n)
{
    return Untfuncoes::AcertaTexto(t, QLatin1Char('E'), n);
}

// Keeps the width at any length: "42" at 6 gives "000042", and a longer number keeps only its last
// n digits.
QString numero(const QString &digitos, int n)
{
    return digitos.right(n).rightJustified(n, QLatin1Char('0'));
}

// A field whose blanks become "?" when the row was changed outside the program.
QString marcado(const QString &campo, bool alterado)
{
    return alterado ? QString(campo).replace(QLatin1Char(' '), QLatin1Char('?')) : campo;
}

// The condition becomes part of the SQL text, so values belong in p. A failed query answers false,
// the same as no row, and the field then stays unmarked.
bool existe(const QString &condicao, const SqlParams &p = {})
{
    DataSetPtr ds;
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 AS X FROM DBPAF WHERE ") + condicao, ds, TMDDatabase::ibtAuxiliar, p)
               == TMDDatabase::rsOk
        && !ds->IsEmpty();
}

} // namespace

// An unknown code gives an empty name, which becomes 20 blanks in the E1 line.
QString NomeFabricanteECF(int Codigo)
{
    switch (Codigo) {
    case 1: case 3: return QStringLiteral("DARUMA");
    case 2: return QStringLiteral("BEMATECH");
    case 6: return QStringLiteral("DATEREGIS");
    case 7: return QStringLiteral("SWEDA");
    case 8: return QStringLiteral("ELGIN");
    case 9: return QStringLiteral("EPSON");
    default: return {};
    }
}

// Linhas is emptied first and filled as the work goes on, so it may hold the E1 line alone when
// the result is SemItens or Erro. Itens is a comma-separated list of item codes, looked at only
// when Parcial is set.
ConteudoEstoque LinhasArqEstoque(int Modelo, bool Parcial, const QString &Itens, QStringList &Linhas)
{
    Linhas.clear();
    TMDDatabase &db = *MDDatabase;
    DataSetPtr loja, copia;
    if (db.Consultar(QStringLiteral("SELECT LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_RAZAOSOCIAL FROM CADLOJA WHERE LOJ_CODIGO = :LOJ"), loja,
                     TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}}) != TMDDatabase::rsOk
        || db.Consultar(QStringLiteral("SELECT POS_NUMECF, POS_DATA, POS_HORA FROM ESTPOSICAODADOSBAIXA WHERE LOJ_CODIGO = :LOJ"), copia,
                        TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}}) != TMDDatabase::rsOk)
        return ConteudoEstoque::Erro;
    // An empty result reads as empty text, so a missing store or printer row leaves blank or
    // zero-filled fields instead of stopping the file.
    const auto campo = [](const DataSetPtr &ds, const char *n) { return ds->IsEmpty() ? QString() : ds->FieldByName(QLatin1String(n)).asString().trimmed(); };
    const QString cnpj = numero(Untfuncoes::DocumentoArquivo(campo(loja, "LOJ_CNPJ")), 14);
    const QString ie = texto(Untfuncoes::ApenasNumerosStr(campo(loja, "LOJ_IE")), 14);
    if (copia->IsEmpty())
        return ConteudoEstoque::SemCopia;

    // The printer is the one recorded with the saved position, not the one in use now; the maker's
    // name, by contrast, comes from the caller's Modelo.
    DataSetPtr ecf;
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 E.ECF_NUMSERIE, E.ECF_MFADICIONAL, MO.ECF_DESCRICAOMODELO FROM CADECF E "
                                    "LEFT JOIN CADECFMODELO MO ON MO.ECF_CODIGO = E.ECF_CODIGO "
                                    "WHERE E.ECF_ECF = :ECF AND E.PDV_CODIGO > 0"),
                     ecf, TMDDatabase::ibtAuxiliar, {{"ECF", copia->FieldByName(QStringLiteral("POS_NUMECF")).asInteger()}})
        != TMDDatabase::rsOk)
        return ConteudoEstoque::Erro;
    // A deleted row has no E2 line left to carry the mark, so inserted and deleted stock rows are
    // shown on the store's name in E1.
    const bool lojaAlterada = existe(QStringLiteral("DBP_OPERACAO IN ('I', 'D') AND DBP_TABELA IN ('CADITEMESTOQUE', 'ESTPOSICAODIAANT', "
                                                    "'ESTPOSICAOPRODDIAANT')"));
    const bool modeloAlterado = existe(QStringLiteral("DBP_OPERACAO = 'A' AND DBP_TABELA IN ('CADECF', 'ESTPOSICAODADOSBAIXA')"));
    // With a valid date and time the line has 176 characters: 2+14+14+14+50+20+1+7+20+20+8+6.
    // Marking replaces blanks only after padding, so the columns do not move.
    Linhas << QStringLiteral("E1") + cnpj + ie + texto(Untfuncoes::ApenasNumerosStr(campo(loja, "LOJ_IM")), 14)
                  + marcado(texto(campo(loja, "LOJ_RAZAOSOCIAL"), 50), lojaAlterada) + texto(campo(ecf, "ECF_NUMSERIE"), 20)
                  + texto(campo(ecf, "ECF_MFADICIONAL"), 1) + QStringLiteral("ECF-IF ") + texto(NomeFabricanteECF(Modelo), 20)
                  + marcado(texto(campo(ecf, "ECF_DESCRICAOMODELO"), 20), modeloAlterado)
                  + copia->FieldByName(QStringLiteral("POS_DATA")).asDate().toString(QStringLiteral("yyyyMMdd"))
                  + copia->FieldByName(QStringLiteral("POS_HORA")).asTime().toString(QStringLiteral("hhmmss"));

    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}};
    QString filtro;
    if (Parcial) {
        QStringList marcas;
        // "12, 7" binds I0 = 12 and I1 = 7 and adds "AND I.ITE_CODIGO IN (:I0, :I1)"; a part that
        // is not a number binds 0.
        const QStringList codigos = Itens.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < codigos.size(); ++i) {
            const QString nome = QStringLiteral("I%1").arg(i);
            marcas << QLatin1Char(':') + nome;
            p.push_back({nome, codigos[i].trimmed().toLongLong()});
        }
        // An empty selection must match nothing: "IN ()" is not valid SQL, and leaving the filter
        // out would list the whole stock.
        filtro = marcas.isEmpty() ? QStringLiteral(" AND 1 = 0") : QStringLiteral(" AND I.ITE_CODIGO IN (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    DataSetPtr itens;
    // The left join keeps items that have no saved quantity and gives them 0. ALTERADO is null
    // unless DBPAF has a changed or inserted row under the key "store|item", such as "1|25".
    if (db.Consultar(QStringLiteral("SELECT I.ITE_CODIGO, I.ITE_CODBARRA, I.ITE_DESCRICAO, I.ITE_UNIDADE, COALESCE(D.POS_QTDE, 0) AS QTDE, "
                                    "(SELECT FIRST 1 1 FROM DBPAF B WHERE B.DBP_OPERACAO IN ('A', 'I') AND B.DBP_TABELA IN "
                                    "('CADITEMESTOQUE', 'ESTPOSICAODIAANT') AND B.DBP_VRNOVO = CAST(I.LOJ_CODIGO AS VARCHAR(12)) || '|' || "
                                    "CAST(I.ITE_CODIGO AS VARCHAR(12))) AS ALTERADO "
                                    "FROM CADITEMESTOQUE I LEFT JOIN ESTPOSICAODIAANT D ON D.LOJ_CODIGO = I.LOJ_CODIGO AND D.ITE_CODIGO = I.ITE_CODIGO "
                                    "WHERE I.LOJ_CODIGO = :LOJ AND I.ITE_ATIVO = 'S'")
                         + filtro + QStringLiteral(" ORDER BY I.ITE_DESCRICAO"),
                     itens, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return ConteudoEstoque::Erro;
    if (itens->IsEmpty())
        return ConteudoEstoque::SemItens;
    int n = 0;
    for (itens->First(); !itens->Eof(); itens->Next(), ++n) {
        const QString barras = itens->FieldByName(QStringLiteral("ITE_CODBARRA")).asString().trimmed();
        const Currency qtde = itens->FieldByName(QStringLiteral("QTDE")).asCurrency();
        // Rounded without the sign, so that negative quantities round like positive ones: -12.345
        // becomes 12.35, then 1235, and is written "-000001235". The sign comes from the unrounded
        // quantity.
        const qint64 centesimos = qtde.abs().roundTo(2, Currency::Rounding::HalfUp).raw() / (Currency::Scale / 100);
        // An item without a barcode is listed under its own code. The line has 96 characters:
        // 2+14+14+50+6+1+9.
        Linhas << QStringLiteral("E2") + cnpj
                      + texto(barras.isEmpty() ? itens->FieldByName(QStringLiteral("ITE_CODIGO")).asString().trimmed() : barras, 14)
                      + texto(itens->FieldByName(QStringLiteral("ITE_DESCRICAO")).asString().trimmed(), 50)
                      + marcado(texto(itens->FieldByName(QStringLiteral("ITE_UNIDADE")).asString().trimmed(), 6),
                                !itens->FieldByName(QStringLiteral("ALTERADO")).isNull())
                      + (qtde.isNegative() ? QLatin1Char('-') : QLatin1Char('+')) + numero(QString::number(centesimos), 9);
    }
    // The count covers the E2 lines only; E1 and E9 are left out.
    Linhas << QStringLiteral("E9") + cnpj + ie + numero(QString::number(n), 6);
    return ConteudoEstoque::Completo;
}

// False means that no usable file name was obtained and nothing was done. True means that an
// outcome was told, which may also be a failure, so callers must not read it as a file generated.
bool ArqEstoque(int Modelo, bool Parcial, const QString &Itens)
{
    const GanchosPAF &g = GanchosPAF::instancia();
    QString nome = QStringLiteral("ArqEstoque.txt");
    if (!g.pedirNomeArquivo) {
        Untfuncoes::Mensagem(kTituloEstoque, QStringLiteral("A escolha do nome do arquivo não está disponível."));
        return false;
    }
    if (!g.pedirNomeArquivo(QStringLiteral("Arquivo de Estoque"), QStringLiteral("Nome do arquivo:"), nome))
        return false;
    if (nome.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kTituloEstoque, QStringLiteral("Nome de arquivo inválido."));
        return false;
    }
    const QString pasta = MDIdentity->sPathArqsPAF.isEmpty() ? Pastas::gravacao(*MDIdentity, QStringLiteral("Arquivos PAF-ECF/")) : MDIdentity->sPathArqsPAF;
    const QString arquivo = QDir(pasta).filePath(nome.trimmed());
    QStringList linhas;
    const ConteudoEstoque c = LinhasArqEstoque(Modelo, Parcial, Itens, linhas);
    QString erro;
    // Each line ends in CR LF, the last one included; without lines the content is empty.
    const QByteArray dados = linhas.isEmpty() ? QByteArray() : (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    // Evaluated in this order so that a failed query neither creates the folder nor touches an
    // existing file. In that case erro is empty and the message gives the path alone.
    if (c == ConteudoEstoque::Erro || !QDir().mkpath(pasta) || !gravarArquivoAtomico(arquivo, dados, erro)) {
        Untfuncoes::Mensagem(kTituloEstoque, QStringLiteral("Não foi possível gravar o arquivo ") + arquivo
                                           + (erro.isEmpty() ? QString() : QStringLiteral(": ") + erro));
        return true;
    }
    // Reached after the file was written: without a saved position it is empty, and without items
    // it holds only E1. Neither is signed or entered in the audit log.
    if (c == ConteudoEstoque::SemCopia) {
        Untfuncoes::Mensagem(kTituloEstoque, QStringLiteral("Não houve movimentação de estoque até a data anterior."));
        return true;
    }
    if (c == ConteudoEstoque::SemItens) {
        Untfuncoes::Mensagem(kTituloEstoque, QStringLiteral("Não há itens de estoque cadastrados."));
        return true;
    }
    // Not signed: told as such, never as generated, and no audit row (see AssinarArquivoLegal).
    if (!AssinarArquivoLegal(arquivo))
        return true;
    Untfuncoes::Mensagem(kTituloEstoque, QStringLiteral("Arquivo gerado com sucesso.\r") + arquivo);
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 106, 4, QString());
    return true;
}

// False only when the operator declines; after that the answer is true whatever came of the file.
bool ConfirmarArqEstoque(bool Parcial, const QList<int> &Itens)
{
    if (!Untfuncoes::Confirmar(QStringLiteral("Gerar o arquivo de estoque?")))
        return false;
    DriverAmbiente::instancia().AtualizarTela();
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), false, false);
    if (Parcial && Itens.isEmpty()) {
        // Counterpart of the waiting notice above: the same title with empty text. Each way out
        // after the notice makes this call, and a new one must too.
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
        Untfuncoes::Mensagem(kTituloEstoque, QStringLiteral("Não há itens de estoque lançados."));
        return true;
    }
    // Joined as "12,7", the form that LinhasArqEstoque splits again; for a full file it ignores
    // the list.
    QStringList codigos;
    for (int c : Itens)
        codigos << QString::number(c);
    (void)ArqEstoque(MDIdentity->iECF, Parcial, codigos.join(QLatin1Char(','))); // it told its outcome
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
    return true;
}

} // namespace Untpafecf
