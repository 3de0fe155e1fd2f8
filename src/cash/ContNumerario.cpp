/*
 * Builds the count of one opening, takes the counted amounts and stores the result together with
 * the stock write-off. Construir must run first: it sets the key fields and fills linhas, which
 * the other steps work on. DefinirValor changes one row and refreshes the totals through
 * Recalcular. Confirmar then applies the checks and calls gravar, which writes everything in one
 * transaction. The touch flag changes two things: the electronic check is skipped, and a missing
 * stock department stops the store.
 */
#include "cash/ContNumerario.h"

#include "cash/TecladoValor.h"
#include "cash/Untfuncoes_estoque.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"

#include <algorithm>

namespace {

// This text is both what the row shows and the mark the code tests: Construir sorts and prefills
// by it, and ConferirEletronicos treats a non-empty type as electronic.
const QString ELETRONICO = QStringLiteral("(Eletrônico)");

// The sums of one payment method over the opening (A + B - C + D of the count).
const char *const kTotais =
    "SELECT F.LOJ_CODIGO, F.FIN_CODIGO, F.FIN_NOME, F.FIN_ATIVO, COALESCE(F.FIN_DEBITO, 'N') AS FIN_DEBITO, F.FIN_TEF, "
    "F.FIN_TIPOTEF, "
    "(SELECT COALESCE(SUM(VF.VFI_VALOR), 0) FROM VENDA V JOIN VENDAFINAL VF ON VF.LOJ_CODIGO = V.LOJ_CODIGO "
    " AND VF.CAI_DATA = V.CAI_DATA AND VF.VEN_CONTROLE = V.VEN_CONTROLE LEFT JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO "
    " AND N.CAI_DATA = V.CAI_DATA AND N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = F.LOJ_CODIGO AND V.CAI_DATA = :DATA1 "
    " AND V.CAI_ABERTURA = :ABE1 AND V.PDV_CODIGO = :PDV1 AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VCL_CONTROLE, 0) = 0 "
    " AND COALESCE(N.VNE_TIPONF, 'V') = 'V' AND VF.FIN_CODIGO = F.FIN_CODIGO) AS A, "
    "(SELECT COALESCE(SUM(VC.VCR_VLRFIN), 0) FROM VENDA V JOIN VENDACREDITO VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
    " AND VC.CAI_DATA = V.CAI_DATA AND VC.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = F.LOJ_CODIGO AND V.CAI_DATA = :DATA2 "
    " AND V.CAI_ABERTURA = :ABE2 AND V.PDV_CODIGO = :PDV2 AND V.VEN_SITUACAO = 'F' AND COALESCE(V.VCL_CONTROLE, 0) = 0 "
    " AND VC.FIN_CODIGO = F.FIN_CODIGO) AS B, "
    "(SELECT COALESCE(SUM(SF.SAF_VALOR), 0) FROM SANGRIA S JOIN SANGRIAFINAL SF ON SF.LOJ_CODIGO = S.LOJ_CODIGO "
    " AND SF.CAI_DATA = S.CAI_DATA AND SF.SAN_CONTROLE = S.SAN_CONTROLE WHERE S.LOJ_CODIGO = F.LOJ_CODIGO AND S.CAI_DATA = :DATA3 "
    " AND S.CAI_ABERTURA = :ABE3 AND S.PDV_CODIGO = :PDV3 AND S.SAN_CANCELADA = 'N' AND SF.FIN_CODIGO = F.FIN_CODIGO) AS C, "
    "(SELECT COALESCE(SUM(PF.VCF_VALOR), 0) FROM VENDACLIENTEPAGTO P JOIN VENDACLIENTEPAGTOFINAL PF ON PF.LOJ_CODIGO = P.LOJ_CODIGO "
    " AND PF.VCL_CONTROLE = P.VCL_CONTROLE AND PF.VCP_NUMPAGTO = P.VCP_NUMPAGTO WHERE P.LOJ_CODIGO = F.LOJ_CODIGO "
    " AND P.CAI_DATA = :DATA4 AND P.CAI_ABERTURA = :ABE4 AND P.PDV_CODIGO = :PDV4 AND P.VCP_CANCELADO = 'N' "
    " AND PF.FIN_CODIGO = F.FIN_CODIGO) AS D "
    "FROM CADFINALIZADOR F ORDER BY F.FIN_CODIGO";

// Gives 0 for a zero total instead of dividing by it. A part of 90 in a total of 120 gives 75.
double porcento(Currency parte, Currency todo)
{
    return todo.isZero() ? 0.0 : parte.toDouble() / todo.toDouble() * 100.0;
}

} // namespace

ContNumerario::ContNumerario(bool Touch) : m_touch(Touch) {}

QString ContNumerario::InstrucaoContagem() const
{
    const QString texto = QStringLiteral("Digite o valor contado de cada forma de pagamento.");
    // With no fund, or a negative one, the second sentence is left out.
    if (fundoInicial <= Currency())
        return texto;
    return texto + QStringLiteral(" Conte o dinheiro sem o fundo de troco inicial (R$ ") + fundoInicial.format(QStringLiteral("###,##0.00"))
           + QStringLiteral("): ele não faz parte da contagem.");
}

QString ContNumerario::MensagemBaixaEstoqueFalhou()
{
    return QStringLiteral("Não foi possível dar baixa no estoque da abertura. Nada foi gravado: confirme o fechamento "
                          "novamente.");
}

QString ContNumerario::MensagemValorInvalido()
{
    return QStringLiteral("Valor inválido.");
}

// The key fields are set before the first query, and gravar later stores under them. Old rows are
// cleared at once, so a failed look-up does not leave the rows of another opening behind.
bool ContNumerario::Construir(int Loja, int PDV, const QDate &Data, int Abertura, Currency Troco, bool Cancelar)
{
    TMDCore &m = ModuloAtual();
    LOJ_CODIGO = Loja;
    PDV_CODIGO = PDV;
    CAI_DATA = Data;
    CAI_ABERTURA = Abertura;
    CancelarProcesso = Cancelar;
    exibirSistema = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_FECCXEXIBCONT")).toUpper() == QLatin1String("S");
    const bool tefPreenche = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_TEFPREENCHERVLRCONTAGEM")) == QLatin1String("S");
    linhas.clear();
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    // The destructor makes the closing call for the wait message on every way out, including the
    // early returns after a failed query.
    struct Fechar { ~Fechar() { Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false); } } fechar;

    DataSetPtr sup;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(SUM(SUP_VALOR), 0) AS TOTAL FROM SUPRIMENTO WHERE LOJ_CODIGO = :LOJ "
                                   "AND CAI_DATA = :DATA AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV AND SUP_CANCELADO = 'N'"),
                    sup, 1, {{"LOJ", Loja}, {"DATA", Data}, {"ABE", Abertura}, {"PDV", PDV}})
        != TMDDatabase::rsOk)
        return false;
    // SUM with COALESCE yields one row even without supplies, so TOTAL can be read without an
    // IsEmpty test. The fund query below has no aggregate and needs that test.
    const Currency suprimentos = sup->FieldByName(QStringLiteral("TOTAL")).asCurrency();
    DataSetPtr caixa;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COALESCE(CAI_VLRINICIAL, 0) AS FUNDO FROM CAIXA WHERE LOJ_CODIGO = :LOJ "
                                   "AND CAI_DATA = :DATA AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV"),
                    caixa, 1, {{"LOJ", Loja}, {"DATA", Data}, {"ABE", Abertura}, {"PDV", PDV}})
        != TMDDatabase::rsOk)
        return false;
    // The fund only feeds the operator's instruction; it is not added to any expected amount.
    fundoInicial = caixa->IsEmpty() ? Currency() : caixa->FieldByName(QStringLiteral("FUNDO")).asCurrency();

    DataSetPtr ds;
    SqlParams p;
    // Each of the four subqueries in kTotais has its own numbered parameters, so the same date,
    // opening and terminal are bound four times, as DATA1 to DATA4 and so on.
    for (int i = 1; i <= 4; ++i) {
        p.push_back({QStringLiteral("DATA%1").arg(i), Data});
        p.push_back({QStringLiteral("ABE%1").arg(i), Abertura});
        p.push_back({QStringLiteral("PDV%1").arg(i), PDV});
    }
    if (MDDatabase(m).Consultar(QString::fromLatin1(kTotais), ds, 1, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        auto campo = [&](const char *n) { return ds->FieldByName(QString::fromLatin1(n)); };
        // Sales and credit amounts plus customer payments, less withdrawals: with A 500, B 100, C
        // 200 and D 50 the method should hold 450.
        const Currency total = campo("A").asCurrency() + campo("B").asCurrency() - campo("C").asCurrency() + campo("D").asCurrency();
        const bool ativo = campo("FIN_ATIVO").asString() == QLatin1String("S");
        // An active method of this store is listed even at zero, unless it is marked as debit. An
        // inactive one appears only while it still holds a positive amount, which would otherwise
        // drop out of the total.
        const bool listar = (campo("LOJ_CODIGO").asInteger() == Loja && campo("FIN_DEBITO").asString() != QLatin1String("S") && ativo)
                         || (campo("FIN_ATIVO").asString() == QLatin1String("N") && total > Currency());
        if (!listar)
            continue;
        LinhaContagem l;
        l.FIN_CODIGO = int(campo("FIN_CODIGO").asInteger());
        l.FIN_NOME = campo("FIN_NOME").asString();
        // FIN_TEF holds the card client's code; the stores' own "N" says there is none.
        const QString tef = campo("FIN_TEF").asString().trimmed();
        const bool temTef = !tef.isEmpty() && tef != QLatin1String("N");
        // Either a client code in FIN_TEF or "S" in FIN_TIPOTEF makes the method electronic: "N"
        // with "S" still counts, "N" with "N" does not.
        l.TIPO_FORMAPGTO = temTef || (!temTef && campo("FIN_TIPOTEF").asString() == QLatin1String("S")) ? ELETRONICO : QString();
        // Only method 1 is adjusted, by taking off Troco and adding the supplies: a total of 450
        // with Troco 30 and supplies of 100 gives 520.
        l.CTG_VLRSISTEMA = l.FIN_CODIGO == 1 ? total - Troco + suprimentos : total;
        linhas.push_back(l);
    }
    // The empty type sorts before the electronic mark, so electronic rows move to the end. The
    // stable sort keeps the FIN_CODIGO order of the query inside both groups.
    if (tefPreenche)
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const LinhaContagem &a, const LinhaContagem &b) { return a.TIPO_FORMAPGTO < b.TIPO_FORMAPGTO; });
    totalSistema = Currency();
    for (const LinhaContagem &l : linhas)
        totalSistema += l.CTG_VLRSISTEMA;
    // Electronic rows start with the expected amount as already counted, and the operator can
    // still change them. Recalcular must follow, as this writes the rows directly.
    if (tefPreenche)
        for (LinhaContagem &l : linhas)
            if (l.TIPO_FORMAPGTO == ELETRONICO)
                l.CTG_VLRMANUAL = l.CTG_VLRSISTEMA;
    Recalcular();
    return true;
}

// Rebuilds the totals from the rows rather than adjusting them, so it can be repeated freely and
// must run after any change to an amount. With 120 expected and 90 counted, the difference is -30,
// percManual is 75 and percDiferenca is -25.
void ContNumerario::Recalcular()
{
    totalSistema = totalManual = Currency();
    for (const LinhaContagem &l : linhas) {
        totalSistema += l.CTG_VLRSISTEMA;
        totalManual += l.CTG_VLRMANUAL;
    }
    diferenca = totalManual - totalSistema;
    percManual = porcento(totalManual, totalSistema);
    percDiferenca = porcento(diferenca, totalSistema);
}

// The share is of the expected total, and is 0 when that total is zero or negative. linha must be
// a valid index of linhas.
double ContNumerario::PercSistema(int linha) const
{
    return totalSistema > Currency() ? porcento(linhas[size_t(linha)].CTG_VLRSISTEMA, totalSistema) : 0.0;
}

// Also measured against the expected total, not the counted one, so the two columns compare
// directly and the counted shares may add up to more than 100.
double ContNumerario::PercManual(int linha) const
{
    return totalSistema > Currency() ? porcento(linhas[size_t(linha)].CTG_VLRMANUAL, totalSistema) : 0.0;
}

QString ContNumerario::Normalizar(const QString &Texto)
{
    QString t = Texto.trimmed();
    // A typed "." is the comma already (the editor turns it into one): a dot in a text set into
    // the amount without a comma is a thousands separator, as in "1.250".
    if (t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    int sep = t.indexOf(QLatin1Char(','));
    if (sep < 0)
        sep = t.indexOf(QLatin1Char('.'));
    QString inteiro = sep < 0 ? t : t.left(sep);
    if (inteiro.size() > 7)
        inteiro = inteiro.right(7);
    if (sep < 0)
        return inteiro;
    // Extra decimals are cut, not rounded: "1,259" keeps "1,25".
    return inteiro + QLatin1Char(',') + t.mid(sep + 1, 2);
}

// Checks only which characters occur and how many. An empty text passes, and DefinirValor takes it
// as zero.
bool ContNumerario::TextoValido(const QString &Texto)
{
    const QString t = Texto.trimmed();
    // Ten characters hold seven integer digits, the comma and two decimals, as in "1234567,89".
    if (t.size() > TamanhoCampo)
        return false;
    int virgulas = 0, pontos = 0;
    for (const QChar c : t) {
        if (c == QLatin1Char(','))
            ++virgulas;
        else if (c == QLatin1Char('.'))
            ++pontos;
        else if (!c.isDigit())
            return false;
    }
    // One decimal comma, or dots alone (thousands separators, dropped by Normalizar); "1.250,5"
    // mixes the two and is refused rather than guessed.
    return virgulas == 0 || (virgulas == 1 && pontos == 0);
}

// With the whole text selected, the key works on an empty text, so "<" then clears the field
// instead of removing one character. Keys longer than one character, other than "Limpar", add
// nothing.
QString ContNumerario::TeclaValor(const QString &Atual, bool TudoSelecionado, const QString &Tecla)
{
    QString t = TudoSelecionado ? QString() : Atual;
    if (Tecla == QLatin1String("Limpar"))
        return {};
    // The qMin keeps the count at 0 for an empty text.
    if (Tecla == QLatin1String("<"))
        return t.chopped(qMin(1, int(t.size())));
    if (Tecla.size() == 1)
        (void)TecladoValor::Digitar(t, false, Tecla.at(0), TamanhoCampo); // a refused key leaves the text
    return t;
}

// The row and the totals change only after each check has passed. "1.250" is normalised to "1250"
// and stored as 1250, and "12,5" is parsed as "12.5", because the comma becomes a point just
// before the conversion.
bool ContNumerario::DefinirValor(int linha, const QString &Texto)
{
    if (linha < 0 || linha >= int(linhas.size()))
        return false;
    if (!TextoValido(Texto)) {
        Untfuncoes::Mensagem(kAtencao, MensagemValorInvalido());
        return false;
    }
    const QString n = Normalizar(Texto);
    // An empty text counts as a valid zero and skips the parser.
    bool ok = n.isEmpty();
    const Currency v = ok ? Currency() : Currency::fromString(QString(n).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok) {
        Untfuncoes::Mensagem(kAtencao, MensagemValorInvalido());
        return false;
    }
    linhas[size_t(linha)].CTG_VLRMANUAL = v;
    Recalcular();
    return true;
}

bool ContNumerario::ConferirEletronicos()
{
    TMDCore &m = ModuloAtual();
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_FECCXVALIDARTOTFINATEF")) != QLatin1String("S"))
        return true;
    // Only the two sums are compared, not the rows: with 100 and 50 expected, counts of 90 and 60
    // pass, since both sides add up to 150.
    Currency sis, man;
    for (const LinhaContagem &l : linhas)
        if (!l.TIPO_FORMAPGTO.trimmed().isEmpty()) {
            sis += l.CTG_VLRSISTEMA;
            man += l.CTG_VLRMANUAL;
        }
    if (sis == man)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("A soma do(s) valor(es) da(s) forma(s) de pagamento eletrônica(s) da contagem manual ( ")
                                      + man.format(QStringLiteral("###,##0.00"))
                                      + QStringLiteral(" ) difere do valor total da contagem do sistema ( ")
                                      + sis.format(QStringLiteral("###,##0.00")) + QStringLiteral(" )! Verifique."));
    return false;
}

bool ContNumerario::Confirmar()
{
    // Both screens ask before the count and the stock write-off are stored.
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma fechamento de caixa?")))
        return false;
    // linhas is public, so amounts may have been set without DefinirValor; the shortfall test
    // below needs fresh totals.
    Recalcular();
    // Only a shortfall needs an explanation, and blanks do not count as one. A surplus passes
    // without it.
    if (diferenca.isNegative() && Explicacao.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Dê uma explicação para a diferença de caixa."));
        return false;
    }
    if (!m_touch && !ConferirEletronicos())
        return false;
    return gravar();
}

// The write-off, the removal of an earlier count and the new rows share one transaction, confirmed
// only at the end, so that stock and count are stored together.
bool ContNumerario::gravar()
{
    TMDCore &m = ModuloAtual();
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    struct Fechar { ~Fechar() { Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false); } } fechar;
    TransacaoEscopo tr(m, TMDDatabase::ibtPrincipal);
    // The cut to 40 characters applies to the text handed to the write-off; Explicacao itself
    // keeps what was typed.
    const QString explicacao = Explicacao.left(40);
    // Without a stock department the write-off says so and leaves the opening reduced: the
    // keyboard count still stores the count, the touch count stores nothing. A write-off that
    // failed otherwise (a statement refused, a posting that gave up on a locked row) leaves
    // nothing: what it posted before the failure would be posted again by the next count.
    bool semDepartamento = false;
    if (!Untfuncoes::BaixarEstoqueVenda(LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, explicacao, &semDepartamento)) {
        if (!semDepartamento) {
            // The transaction is cancelled before the message appears, so it does not stay open
            // while the operator reads.
            tr.cancelar();
            Untfuncoes::Mensagem(kAtencao, MensagemBaixaEstoqueFalhou());
            return false;
        }
        if (m_touch)
            return false;
    }
    const SqlParams chave{{"LOJ", LOJ_CODIGO}, {"DATA", CAI_DATA}, {"PDV", PDV_CODIGO}, {"ABE", CAI_ABERTURA}};
    // Removing the earlier rows of this opening lets a repeated count replace them instead of
    // adding a second set.
    if (MDDatabase(m).ExecutarSQL(QStringLiteral("DELETE FROM CONTAGEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND PDV_CODIGO = :PDV "
                                     "AND CAI_ABERTURA = :ABE"),
                      0, TMDDatabase::ibtPrincipal, chave)
        != TMDDatabase::rsOk)
        return false;
    for (const LinhaContagem &l : linhas) {
        // Each row starts from a fresh copy of the key, so the parameters of the previous method
        // do not pile up. Methods counted as zero are stored too.
        SqlParams p = chave;
        p.push_back({QStringLiteral("FIN"), l.FIN_CODIGO});
        p.push_back({QStringLiteral("SIS"), l.CTG_VLRSISTEMA});
        p.push_back({QStringLiteral("MAN"), l.CTG_VLRMANUAL});
        if (MDDatabase(m).ExecutarSQL(QStringLiteral("INSERT INTO CONTAGEM (LOJ_CODIGO, CAI_DATA, PDV_CODIGO, CAI_ABERTURA, FIN_CODIGO, "
                                         "CTG_VLRSISTEMA, CTG_VLRMANUAL) VALUES (:LOJ, :DATA, :PDV, :ABE, :FIN, :SIS, :MAN)"),
                          0, TMDDatabase::ibtPrincipal, p)
            != TMDDatabase::rsOk)
            return false;
    }
    PontoQueda::Marcar("contagem.antesgravar");
    tr.confirmar();
    // Set only after the transaction is confirmed, so the early returns above leave it as it was.
    gravado = true;
    return true;
}

// When CancelarProcesso is false, the operator is told to finish and no question is asked.
// Otherwise a yes cancels the main transaction, dropping the uncommitted work in it, and true lets
// the screen close.
bool ContNumerario::Cancelar()
{
    if (!CancelarProcesso) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível cancelar o fechamento de caixa.\rFinalize esse processo."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar o fechamento de caixa?"), false, 2))
        return false;
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    return true;
}
