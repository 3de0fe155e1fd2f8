/*
 * Checks new passwords, builds login names and guards how permission levels are handed out between
 * users of a store. NiveisPerfil loads a profile's levels as the list that NivelAcimaDoProprio
 * accepts, which compares each granted level with the one the acting user holds. Nothing is kept
 * between calls: database, store and user arrive as arguments. The queries written here run on the
 * main transaction component, and a failed one gives an empty list or false instead of an error
 * code.
 */
#include "backoffice/staff/RegrasUsuarios.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "kit/access/RegrasLogin.h"
#include "kit/access/Untfuncoes_acesso.h"

namespace RegrasUsuarios {

QString TextoNivel(int nivel)
{
    switch (nivel) {
    case 1: return QStringLiteral("1 - Consulta");
    case 2: return QStringLiteral("2 - Total");
    default: return QStringLiteral("0 - Nenhum");
    }
}

// Length is judged on the trimmed text, so " 12345 " has seven characters but counts as 5 and is
// Curta. The sequence test runs only on a password that passed the length test, and gets it as
// typed.
ResultadoSenha ValidarNovaSenha(const QString &senha, const QString &campo)
{
    if (senha.trimmed().size() <= 5) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O campo %1 deve possuir no mínimo 6 dígitos.").arg(campo));
        return ResultadoSenha::Curta;
    }
    if (!Untfuncoes::ValidarSenhaNaoSequencial(senha, campo, 4))
        return ResultadoSenha::Sequencia;
    return ResultadoSenha::Ok;
}

QString NomeLogin(const QString &prefixo, const QString &nome)
{
    // The prefix loses its inner blanks too, while the name loses only the outer ones: "0 01" and
    // " JOAO " give "001.JOAO".
    const QString p = QString(prefixo).remove(QLatin1Char(' '));
    const QString n = nome.trimmed();
    if (p.isEmpty() || n.isEmpty())
        return {};
    return p + QLatin1Char('.') + n;
}

bool ConferirSenhaAtual(TMDDatabase &db, const QString &usuario, const QString &senha)
{
    // The same check as the login's, on the stored salted hash.
    return RegrasLogin::conferirSenha(db, usuario, senha) || RegrasLogin::conferirSenha(db, usuario, senha.trimmed());
}

// The LEFT JOIN keeps a permission whose form has no CADPROGRAMA row, so its level still takes
// part in later checks. A failed query and a profile without permissions both come back as an
// empty list.
QVector<Nivel> NiveisPerfil(TMDDatabase &db, int loja, int perfil)
{
    QVector<Nivel> out;
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT P.PRG_FORM, PG.PRG_DESCRICAO, P.PER_TIPOACESSO FROM CADPERFILPERMISSAO P "
                                    "LEFT JOIN CADPROGRAMA PG ON P.PRG_FORM = PG.PRG_FORM "
                                    "WHERE P.LOJ_CODIGO = :LOJ AND P.PER_CODIGO = :PER ORDER BY P.PRG_FORM"),
                     ds, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"PER", perfil}}) != TMDDatabase::rsOk)
        return out;
    for (ds->First(); !ds->Eof(); ds->Next())
        out.push_back({ds->FieldByName(QStringLiteral("PRG_FORM")).asString().trimmed(),
                       ds->FieldByName(QStringLiteral("PRG_DESCRICAO")).asString().trimmed(),
                       ds->FieldByName(QStringLiteral("PER_TIPOACESSO")).asString().trimmed().toInt()});
    return out;
}

QString NivelAcimaDoProprio(TMDDatabase &db, int loja, const QString &usuario, const QVector<Nivel> &niveis)
{
    for (const Nivel &n : niveis) {
        // Level 0 grants nothing, so it cannot exceed what the user holds.
        if (n.nivel <= 0)
            continue;
        // Equal levels pass: a user holding 1 may grant 1, but granting 2 stops here with the
        // message. The remaining entries are then not examined.
        if (n.nivel > Untfuncoes::FiltrarUsuario(db, loja, usuario, n.form, true)) {
            const QString nome = n.descricao.isEmpty() ? n.form : n.descricao;
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é permitido conceder em \"%1\" um acesso maior que o "
                                                         "do seu próprio usuário (%2).")
                                              .arg(nome, TextoNivel(n.nivel)));
            return nome;
        }
    }
    return {};
}

bool RestaGestor(TMDDatabase &db, int loja)
{
    DataSetPtr ds;
    // A failed read counts as no manager left, so the answer errs towards refusal.
    if (db.Consultar(QStringLiteral("SELECT USU_NOME FROM CADUSUARIO"), ds, TMDDatabase::ibtPrincipal) != TMDDatabase::rsOk)
        return false;
    // One permission lookup is made per user, ending at the first who holds level 2 on the user
    // screen.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (Untfuncoes::FiltrarUsuario(db, loja, ds->FieldByName(QStringLiteral("USU_NOME")).asString().trimmed(),
                                       QString::fromLatin1(FormUsuarios), true) >= 2)
            return true;
    return false;
}

void MensagemUltimoGestor()
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Operação não permitida: nenhum outro usuário ficaria com acesso "
                                                 "total ao cadastro de usuários."));
}

} // namespace RegrasUsuarios
