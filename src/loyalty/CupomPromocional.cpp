/*
 * Decides whether a promotional coupon may be used in a sale. ValidarCupomFidelidade refreshes the
 * open cash days, has lerCupom fetch the best ranked row for the code, and then runs through the
 * refusals one by one, each with its own message. A coupon on a day its promotion excludes can
 * still pass with a manager's authorisation, depending on the store's options. The remaining
 * functions tell whether the loyalty programme applies to a kind of sale, spell out the valid days
 * and look up holidays.
 */
#include "loyalty/CupomPromocional.h"

#include "core/Autorizacao.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/store/TMDStore.h"

namespace CupomPromocional {

MENDRO_REGISTRO_GANCHOS(Ganchos)

namespace {

const QString kAviso = QStringLiteral("AVISO");

// Always answers false, so a check can show its message and leave in one statement.
bool recusar(const QString &texto)
{
    Untfuncoes::Mensagem(kAviso, texto);
    return false;
}

// Anything but an S, in either case and with blanks around it, reads as no.
bool sim(const DataSetPtr &ds, const char *campo)
{
    return ds->FieldByName(QString::fromLatin1(campo)).asString().trimmed().toUpper() == QLatin1String("S");
}

// The coupon's row, the best ranked first: a promotion whose period holds an open cash day, then
// one still to start, then the rest; active promotions, then free coupons first.
DataSetPtr lerCupom(TMDCore &m, const QString &Codigo, bool &lido)
{
    DataSetPtr ds;
    // Without a first open day, today is used; without a last one, the first is used, and the
    // window shrinks to one day.
    const QDate primeira = MDIdentity(m).dMenorDataAberta.isValid() ? MDIdentity(m).dMenorDataAberta : QDate::currentDate();
    const QDate ultima = MDIdentity(m).dMaiorDataAberta.isValid() ? MDIdentity(m).dMaiorDataAberta : primeira;
    // With open days 10 to 12 March, a promotion from 11 to 31 March ranks 1, one starting on the
    // 20th ranks 2 and one that ended on the 5th ranks 3. ORDER BY 20 points at RANKING by its
    // position, so adding or removing a column before it means changing that number. The left
    // joins keep a coupon whose promotion, option or product row is absent, with nulls in those
    // columns. Test lido before using the rows.
    lido = MDDatabase(m).Consultar(
               QStringLiteral("SELECT FIRST 1 C.CUP_CONTROLE, C.CUP_CANCELADO, C.CUP_CONSUMIDO, P.PRM_NOME, P.PRM_ATIVO, P.PRM_DTINI, "
                              "P.PRM_DTVAL, P.PRM_DOM, P.PRM_SEG, P.PRM_TER, P.PRM_QUA, P.PRM_QUI, P.PRM_SEX, P.PRM_SAB, P.PRM_FERIADO, "
                              "O.PRO_CODIGO, O.POP_CODPRODUTONCAD, PR.PRO_ATIVO, "
                              "(SELECT COUNT(*) FROM VENDACUPOMPROMOCIONAL V WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND "
                              "V.CUP_CONTROLE = C.CUP_CONTROLE) AS VENDAS, "
                              "CASE WHEN (CAST(:PRI AS DATE) BETWEEN P.PRM_DTINI AND P.PRM_DTVAL) OR "
                              "(CAST(:ULT AS DATE) BETWEEN P.PRM_DTINI AND P.PRM_DTVAL) THEN 1 "
                              "WHEN P.PRM_DTINI > CAST(:PRI AS DATE) THEN 2 ELSE 3 END AS RANKING "
                              "FROM CADPROMOCAOCUPOM C "
                              "LEFT JOIN CADPROMOCAO P ON P.LOJ_CODIGO = C.LOJ_CODIGO AND P.PRM_CONTROLE = C.PRM_CONTROLE "
                              "LEFT JOIN CADPROMOCAOOPCAO O ON O.LOJ_CODIGO = C.LOJ_CODIGO AND O.POP_CONTROLE = C.POP_CONTROLE "
                              "LEFT JOIN CADPRODUTO PR ON PR.LOJ_CODIGO = C.LOJ_CODIGO AND PR.PRO_CODIGO = O.PRO_CODIGO "
                              "WHERE C.LOJ_CODIGO = :LOJ AND C.CUP_CODIGO = :COD "
                              "ORDER BY 20, CASE WHEN P.PRM_ATIVO = 'S' THEN 0 ELSE 1 END, C.CUP_CANCELADO, C.CUP_CONSUMIDO"),
               ds, TMDDatabase::ibtAuxiliar,
               {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"COD", Codigo}, {"PRI", primeira}, {"ULT", ultima}})
           == TMDDatabase::rsOk;
    return ds;
}

} // namespace

bool UtilizaProgramaFidelidade(TMDCore &m, int TipoVenda, bool AberturaAutomatica)
{
    const TMDStore &loja = MDStore(m);
    bool ligado = false;
    // The programme counts as present when some row has FID_CODIGO 1. The loop moves the cursor of
    // the store's shared dataset and leaves it at the end.
    if (loja.cdsProgramaFidelidade)
        for (loja.cdsProgramaFidelidade->First(); !loja.cdsProgramaFidelidade->Eof(); loja.cdsProgramaFidelidade->Next())
            ligado = ligado || loja.cdsProgramaFidelidade->FieldByName(QStringLiteral("FID_CODIGO")).asInteger() == 1;
    // Both tables are indexed by TipoVenda, with slot 0 left blank because the types start at 1.
    // Type 2 reads DELPROGFIDELIDADE and, for automatic opening, DELIDENTCUPAUTO. A new type needs
    // an entry in each table and a higher limit in the check below.
    static const char *const kAceita[] = {"", "BALPROGFIDELIDADE", "DELPROGFIDELIDADE", "MESPROGFIDELIDADE", "CARPROGFIDELIDADE",
                                          "NFPROGFIDELIDADE"};
    static const char *const kAuto[] = {"", "BALIDENTCUPAUTO", "DELIDENTCUPAUTO", "MESIDENTCUPAUTO", "CARIDENTCUPAUTO",
                                        "NFIDENTCUPAUTO"};
    // The range test has to stand before the table lookup, as it keeps an unknown type from
    // reading outside the array.
    if (!ligado || TipoVenda < 1 || TipoVenda > 5 || !loja.OpcaoFidelidade(QString::fromLatin1(kAceita[TipoVenda])))
        return false;
    return !AberturaAutomatica || loja.OpcaoFidelidade(QString::fromLatin1(kAuto[TipoVenda]));
}

QString DiasValidosPromocao(const DiasPromocao &d)
{
    // The names are UTF-8 literals with accents, hence fromUtf8 below. The list keeps this order,
    // Sunday first and the holiday last.
    QStringList dias;
    const std::pair<bool, const char *> todos[] = {{d.dom, "Domingo"}, {d.seg, "Segunda"}, {d.ter, "Terça"}, {d.qua, "Quarta"},
                                                   {d.qui, "Quinta"}, {d.sex, "Sexta"}, {d.sab, "Sabado"}, {d.feriado, "Feriado"}};
    for (const auto &[ligado, nome] : todos)
        if (ligado)
            dias << QString::fromUtf8(nome);
    if (dias.size() < 2)
        return dias.join(QString());
    // The last name is taken off before the join, giving "Segunda, Terça e Quarta". No days give
    // an empty text and a single day stands alone.
    const QString ultimo = dias.takeLast();
    return dias.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

// A holiday whose FER_ATIVO is null counts as active. If the query fails the answer is false, and
// the date is then treated as an ordinary weekday.
bool VerificaFeriado(TMDCore &m, const QDate &Data)
{
    DataSetPtr ds;
    if (MDDatabase(m).Consultar(QStringLiteral("SELECT COUNT(*) FROM CADFERIADO WHERE LOJ_CODIGO = :LOJ AND FER_DATA = :DATA AND "
                                               "COALESCE(FER_ATIVO, 'S') = 'S'"),
                                ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m).iLOJ_CODIGO}, {"DATA", Data}})
        != TMDDatabase::rsOk)
        return false;
    return ds->Field(0).asInteger() > 0;
}

// Says only that the code is known: a cancelled, used or expired coupon exists too. False can also
// mean that the query failed.
bool VerificaExistenciaCupom(TMDCore &m, const QString &Codigo)
{
    bool lido = false;
    const DataSetPtr ds = lerCupom(m, Codigo, lido);
    return lido && !ds->IsEmpty();
}

bool ValidarCupomFidelidade(TMDCore &m, const QString &Codigo, const EmUso &Uso, const QDate &Hoje, bool Touch, CupomValidado &Cupom)
{
    // The open cash days as they are now, not as the last screen that read them left them.
    if (const Ganchos &g = Ganchos::instancia(); g.ObterIntervaloCaixaAberto)
        g.ObterIntervaloCaixaAberto(m);
    // lerCupom ranks by the open days held in the identity, so the refresh above has to come
    // first.
    bool lido = false;
    const DataSetPtr ds = lerCupom(m, Codigo, lido);
    if (!lido)
        return false; // the database error was shown
    if (ds->IsEmpty())
        return recusar(QStringLiteral("Cupom promocional não encontrado."));
    const int controle = int(ds->FieldByName(QStringLiteral("CUP_CONTROLE")).asInteger());
    // Coupons in use are compared by control number, not by the code typed. The order of the
    // checks decides which message appears when several apply: a coupon on screen is reported as
    // in use even if its promotion is inactive.
    if (Uso.naTela.contains(controle))
        return recusar(QStringLiteral("Cupom já sendo utilizado nesse momento na loja."));
    if (Uso.naVenda.contains(controle))
        return recusar(QStringLiteral("Cupom já sendo utilizado nesse caixa."));
    if (!sim(ds, "PRM_ATIVO"))
        return recusar(QStringLiteral("Promoção inativa. Entre em contato com o seu consultor."));
    // Either sign is enough: the flag on the coupon or a sale row that refers to it.
    if (sim(ds, "CUP_CONSUMIDO") || ds->FieldByName(QStringLiteral("VENDAS")).asInteger() > 0)
        return recusar(QStringLiteral("Cupom já utilizado anteriormente."));
    if (sim(ds, "CUP_CANCELADO"))
        return recusar(QStringLiteral("Cupom cancelado."));
    // Both ends are inclusive, and a missing date leaves that side open. The test uses Hoje, not
    // the open cash days that served for the ranking.
    const QDate inicio = ds->FieldByName(QStringLiteral("PRM_DTINI")).asDate();
    const QDate fim = ds->FieldByName(QStringLiteral("PRM_DTVAL")).asDate();
    if (fim.isValid() && Hoje > fim)
        return recusar(QStringLiteral("Promoção finalizada em ") + fim.toString(QStringLiteral("dd/MM/yyyy")));
    if (inicio.isValid() && Hoje < inicio)
        return recusar(QStringLiteral("Promoção válida a partir de ") + inicio.toString(QStringLiteral("dd/MM/yyyy")));

    const TMDStore &loja = MDStore(m);
    const bool diaRestrito = loja.OpcaoFidelidade(QStringLiteral("ACEITARCUPDIARESTRITO"));
    const bool autGerente = loja.OpcaoFidelidade(QStringLiteral("ACEITARCUPDIARESTAUTGER"));
    QString gerente;
    // With autGerente the days are checked, whatever diaRestrito says, and a manager may override
    // a wrong day. With diaRestrito alone the check is skipped and any day passes. With neither, a
    // wrong day is refused outright.
    if (!diaRestrito || autGerente) {
        const DiasPromocao dias{sim(ds, "PRM_DOM"), sim(ds, "PRM_SEG"), sim(ds, "PRM_TER"), sim(ds, "PRM_QUA"),
                                sim(ds, "PRM_QUI"), sim(ds, "PRM_SEX"), sim(ds, "PRM_SAB"), sim(ds, "PRM_FERIADO")};
        const bool semana[] = {dias.seg, dias.ter, dias.qua, dias.qui, dias.sex, dias.sab, dias.dom}; // dayOfWeek 1 = Monday
        // On a holiday only the holiday flag counts, so a promotion valid on Mondays is not valid
        // on a holiday Monday unless feriado is set. On other days Monday reads index 0 and
        // Sunday, day 7, reads index 6.
        const bool permitido = VerificaFeriado(m, Hoje) ? dias.feriado : semana[Hoje.dayOfWeek() - 1];
        if (!permitido) {
            const QString texto = QStringLiteral("Promoção válida de ") + DiasValidosPromocao(dias) + QLatin1Char('.');
            if (!autGerente)
                return recusar(texto);
            // Declining here, or not getting the authorisation below, ends without a further
            // message. gerente stays empty unless an authorisation was asked for.
            if (!Untfuncoes::Confirmar(texto + QStringLiteral("\r\rSolicitar autorização da gerência para lançar?"), false, 2))
                return false;
            if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), texto, Touch, gerente))
                return false;
        }
    }
    const qint64 naoCadastrado = ds->FieldByName(QStringLiteral("POP_CODPRODUTONCAD")).asInteger();
    if (naoCadastrado >= 1)
        return recusar(QStringLiteral("O produto ") + QString::number(naoCadastrado) + QStringLiteral(" não está contido no cardápio desta loja. ")
                       + QStringLiteral("Entre em contato com o franqueador e solicite a inclusão e geração de atualização de produtos."));
    const int produto = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
    // Only a PRO_ATIVO that is present and not S refuses. A null passes, which includes an option
    // whose product has no row in this store.
    if (produto > 0 && !ds->FieldByName(QStringLiteral("PRO_ATIVO")).isNull() && !sim(ds, "PRO_ATIVO"))
        return recusar(QStringLiteral("Produto da Promoção está Inativo [") + QString::number(produto) + QStringLiteral("]."));
    // Cupom is filled only here, after every check, so a refused coupon leaves the caller's value
    // untouched.
    Cupom = {controle, ds->FieldByName(QStringLiteral("PRM_NOME")).asString(), gerente, produto};
    return true;
}

} // namespace CupomPromocional
