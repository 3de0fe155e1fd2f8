/*
 * Answers whether a user may open a screen and whether a password is too regular. FiltrarUsuario
 * finds the user's profile, reads the rows of either that profile or the user, and lets nivel
 * reduce them to one level from 0 to 2. VerificarPermissao turns that level into yes or no and
 * shows the refusal box. A failed query ends as level 0, so an error denies access instead of
 * granting it.
 */
#include "kit/access/Untfuncoes_acesso.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"

namespace Untfuncoes {

namespace {

int nivel(const DataSetPtr &ds)
{
    // Starting at 0 makes an empty result, a negative level or text that is not a number count as
    // no access. Rows with 1 and 5 give 5, which is then cut to 2.
    int maior = 0;
    for (ds->First(); !ds->Eof(); ds->Next())
        maior = qMax(maior, int(ds->FieldByName(QStringLiteral("PER_TIPOACESSO")).asString().trimmed().toInt()));
    return qBound(0, maior, 2);
}

TMDDatabase *bancoAtual()
{
    TMDCore &md = ModuloAtual();
    return MDDatabase(md).conectado() ? &MDDatabase(md) : nullptr;
}

} // namespace

bool UsuarioGeral(const QString &Usuario)
{
    // "g.ana" and " G.ANA" are general users, "GANA" is not: the dot is part of the test.
    return Usuario.trimmed().startsWith(QStringLiteral("G."), Qt::CaseInsensitive);
}

int FiltrarUsuario(TMDDatabase &db, int Loja, const QString &Usuario, const QString &Formulario, bool PorLoja)
{
    // The queries compare with UPPER(column), so the parameters have to be upper-cased as well. A
    // blank user or screen gives 0 without a query.
    const QString usuario = Usuario.trimmed().toUpper();
    const QString form = Formulario.trimmed().toUpper();
    if (usuario.isEmpty() || form.isEmpty())
        return 0;
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT PER_CODIGO FROM CADUSUARIO WHERE UPPER(USU_NOME) = :USU"), ds, 1,
                     {{"USU", usuario}}) != TMDDatabase::rsOk || ds->IsEmpty())
        return 0;
    // The profile code must be taken out now, because the next query reuses ds.
    const int perfil = int(ds->FieldByName(QStringLiteral("PER_CODIGO")).asInteger());
    // A profile replaces the user's own rows; the two are never merged. PorLoja has no effect in
    // this branch, which filters by Loja in any case. The join with CADPROGRAMA drops screens that
    // are not registered there.
    if (perfil != 0) {
        if (db.Consultar(QStringLiteral(
                "SELECT PP.PER_TIPOACESSO FROM CADPERFILPERMISSAO PP "
                "JOIN CADPERFIL P ON P.LOJ_CODIGO = PP.LOJ_CODIGO AND P.PER_CODIGO = PP.PER_CODIGO "
                "JOIN CADPROGRAMA G ON UPPER(G.PRG_FORM) = UPPER(PP.PRG_FORM) "
                "WHERE PP.LOJ_CODIGO = :LOJ AND PP.PER_CODIGO = :PER AND UPPER(PP.PRG_FORM) = :FORM "
                "AND P.PER_ATIVO = 'S'"),
                         ds, 1, {{"LOJ", Loja}, {"PER", perfil}, {"FORM", form}}) != TMDDatabase::rsOk)
            return 0;
        return nivel(ds);
    }
    QString sql = QStringLiteral(
        "SELECT P.PER_TIPOACESSO FROM CADPERMISSAO P "
        "JOIN CADPROGRAMA G ON UPPER(G.PRG_FORM) = UPPER(P.PRG_FORM) "
        "WHERE UPPER(P.USU_NOME) = :USU AND UPPER(P.PRG_FORM) = :FORM");
    SqlParams params{{"USU", usuario}, {"FORM", form}};
    // The condition and its parameter are added together, so the SQL never names a :LOJ that has
    // no value.
    if (PorLoja) {
        sql += QStringLiteral(" AND P.LOJ_CODIGO = :LOJ");
        params.emplace_back(QStringLiteral("LOJ"), Loja);
    }
    if (db.Consultar(sql, ds, 1, params) != TMDDatabase::rsOk)
        return 0;
    return nivel(ds);
}

int FiltrarUsuario(int Loja, const QString &Usuario, const QString &Formulario, bool PorLoja)
{
    TMDDatabase *db = bancoAtual();
    // Without a connection the level is 0 and no message appears; the caller has to tell the user.
    return db ? FiltrarUsuario(*db, Loja, Usuario, Formulario, PorLoja) : 0;
}

bool VerificarPermissao(TMDDatabase &db, int LojaAtual, const QString &Usuario, const QString &Formulario)
{
    // A profile's rows are always the store's; a user's own rows count on any store.
    const bool permitido = FiltrarUsuario(db, LojaAtual, Usuario, Formulario, false) > 0;
    if (!permitido)
        MensagemPermissaoNaoConcedida();
    return permitido;
}

bool VerificarPermissao(const QString &Usuario, const QString &Formulario)
{
    TMDCore &md = ModuloAtual();
    // Offline counts as refused, with the same box as a missing permission.
    if (!MDDatabase(md).conectado()) {
        MensagemPermissaoNaoConcedida();
        return false;
    }
    return VerificarPermissao(MDDatabase(md), MDIdentity(md).iLOJ_CODIGO, Usuario, Formulario);
}

QString TextoPermissaoNaoConcedida()
{
    return QStringLiteral("ACESSO NÃO AUTORIZADO!\r"
                          "Usuário não possui permissão para prosseguir ou acessar esta funcionalidade.\r"
                          "Para adicionar ou remover privilégios ao usuário, acesse "
                          "[Menu \"Configurações e Cadastros\" > 21 - Usuários]");
}

void MensagemPermissaoNaoConcedida()
{
    Mensagem(QStringLiteral("ATENÇÃO"), TextoPermissaoNaoConcedida());
}

bool ValidarSenhaNaoSequencial(const QString &Senha, const QString &Campo, int Qtde)
{
    const int n = Senha.size();
    // With Qtde 0 the window is the whole password. A window of one character has no neighbours to
    // compare, and a password shorter than the window cannot hold such a run, so both pass.
    const int run = Qtde <= 0 ? n : Qtde;
    if (run < 2 || n < run)
        return true;
    // Slides a window of run characters over the password. With Qtde 3, "1293456" passes at "129",
    // "293" and "934" and is refused at "345".
    for (int inicio = 0; inicio + run <= n; ++inicio) {
        bool iguais = true, sobe = true, desce = true;
        for (int i = inicio + 1; i < inicio + run; ++i) {
            // The difference is between character codes, so "abc" rises just like "123". There is
            // no wrap from 9 to 0: in "890" the last step is -9. "121" steps by 1 and then -1,
            // which breaks both directions.
            const int d = int(Senha[i].unicode()) - int(Senha[i - 1].unicode());
            iguais = iguais && d == 0;
            sobe = sobe && d == 1;
            desce = desce && d == -1;
        }
        if (iguais || sobe || desce) {
            const QString texto = (n == run)
                ? QStringLiteral("O campo %1 não deve ser sequencial.").arg(Campo)
                : QStringLiteral("O campo %1 não deve possuir %2 dígitos em sequência.").arg(Campo).arg(run);
            Mensagem(QStringLiteral("ATENÇÃO"), texto);
            return false;
        }
    }
    return true;
}

} // namespace Untfuncoes
