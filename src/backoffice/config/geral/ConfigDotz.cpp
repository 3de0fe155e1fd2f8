/*
 * Loads, checks and saves the one CONFIGDOTZ row behind the loyalty transfer dialog. Loading
 * deciphers the text columns into the caller's struct, the dialog edits that struct, and the check
 * for required fields is a separate call, because the save does not repeat it. Saving enciphers
 * the texts again and writes the row in a transaction of its own. Ports are plain integers in the
 * table but strings in the struct, so that a blank port can be told apart from zero.
 */
#include "backoffice/config/geral/ConfigDotz.h"

#include "core/Titulos.h"
#include "core/U_cipher.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/security/Segredo.h"

namespace ConfigGeral {

namespace {

QString flag(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

} // namespace

bool CarregarConfigDotz(ConfigDotz &c)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT DTZ_FTPENDERECO, DTZ_FTPPORTA, DTZ_FTPUSUARIO, DTZ_FTPSENHA, DTZ_FTPPROXY, "
                                             "DTZ_FTPPROXYENDERECO, DTZ_FTPPROXYPORTA, DTZ_FTPPROXYUSUARIO, DTZ_FTPPROXYSENHA, "
                                             "DTZ_FTPPASSIVO FROM CONFIGDOTZ"),
                              ds, TMDDatabase::ibtAuxiliar)
        != TMDDatabase::rsOk)
        return false;
    // With no row the struct is left untouched, so the values it was built with stay, such as
    // passive mode on and the proxy off. This still counts as success; only a failed query returns
    // false.
    if (ds->IsEmpty())
        return true;
    // Written under the secrets' key; a row written before (or by an older program) holds the
    // program's text cipher, which the loyalty sender reads the same way. A column the key no
    // longer opens reads as empty, and is logged.
    auto aberto = [&](const char *col) {
        // A NULL column, and one that cannot be deciphered, both come back as an empty text; only
        // the second is logged. The log line carries the column name, not the stored value.
        const SqlValue v = ds->FieldByName(QString::fromLatin1(col));
        if (v.isNull())
            return QString();
        if (const auto claro = Segredo::decifrarTextoAntigo(v.asString().trimmed(), U_cipher::chaveBasica()))
            return *claro;
        MDLogs->GravarLogPDVTXT(QStringLiteral("ConfigGeral"),
                                QStringLiteral("Configuração %1: segredo não pôde ser decifrado com a chave atual.").arg(QString::fromLatin1(col)));
        return QString();
    };
    // NULL becomes a blank text and not "0", so that GravarConfigDotz can still see the port as
    // blank and put its default there.
    auto num = [&](const char *col) {
        const SqlValue v = ds->FieldByName(QString::fromLatin1(col));
        return v.isNull() ? QString() : QString::number(v.asInteger());
    };
    c.endereco = aberto("DTZ_FTPENDERECO");
    c.porta = num("DTZ_FTPPORTA");
    c.usuario = aberto("DTZ_FTPUSUARIO");
    c.senha = aberto("DTZ_FTPSENHA");
    // The two flags are enciphered like the other texts, so they are compared only after
    // deciphering. Anything other than "S" reads as off, including a NULL or unreadable column:
    // passive mode then loads as false although the struct starts it as true.
    c.proxy = aberto("DTZ_FTPPROXY") == QLatin1String("S");
    c.proxyEndereco = aberto("DTZ_FTPPROXYENDERECO");
    c.proxyPorta = num("DTZ_FTPPROXYPORTA");
    c.proxyUsuario = aberto("DTZ_FTPPROXYUSUARIO");
    c.proxySenha = aberto("DTZ_FTPPROXYSENHA");
    c.passivo = aberto("DTZ_FTPPASSIVO") == QLatin1String("S");
    return true;
}

QString AjudaConfigDotz(const QString &controle)
{
    static const QHash<QString, QString> textos{
        {QStringLiteral("edtEndFTP"), QStringLiteral(" Endereço FTP.")},
        {QStringLiteral("edtPortaFTP"), QStringLiteral(" Porta FTP.")},
        {QStringLiteral("edtUsuarioFTP"), QStringLiteral(" Nome de usuário FTP.")},
        {QStringLiteral("edtSenhaFTP"), QStringLiteral(" Senha do usuário FTP.")},
        {QStringLiteral("edtEndProxy"), QStringLiteral(" Endereço Proxy.")},
        {QStringLiteral("edtPortaProxy"), QStringLiteral(" Porta Proxy.")},
        {QStringLiteral("edtUsuarioProxy"), QStringLiteral(" Nome de usuário do servidor Proxy.")},
        {QStringLiteral("edtSenhaProxy"), QStringLiteral(" Senha do usuário do servidor Proxy.")},
        {QStringLiteral("cbPassivo"), QStringLiteral(" Habilita o cliente de FTP Passivo (Padrão Habilitado).")},
        {QStringLiteral("cbProxy"), QStringLiteral(" Habilita a configuração de servidor Proxy.")},
    };
    return textos.value(controle);
}

std::optional<Recusa> VerificarConfigDotz(const ConfigDotz &c)
{
    // The checks stop at the first failure, in the order address, user, password. Address and user
    // are trimmed first, so blanks count as missing; the password is tested as typed, since
    // GravarConfigDotz also stores it untrimmed.
    if (c.endereco.trimmed().isEmpty())
        return Recusa{QStringLiteral("Preencha o campo ENDERECO FTP."), QStringLiteral("edtEndFTP")};
    if (c.usuario.trimmed().isEmpty())
        return Recusa{QStringLiteral("Preencha o campo USUÁRIO."), QStringLiteral("edtUsuarioFTP")};
    if (c.senha.isEmpty())
        return Recusa{QStringLiteral("Preencha o campo SENHA."), QStringLiteral("edtSenhaFTP")};
    return std::nullopt;
}

bool GravarConfigDotz(ConfigDotz &c)
{
    // The defaults are written into the caller's struct, so they remain there even when the save
    // fails further down.
    if (c.porta.trimmed().isEmpty())
        c.porta = QStringLiteral("21");
    if (c.proxyPorta.trimmed().isEmpty())
        c.proxyPorta = QStringLiteral("0");
    // A text the cipher could not take fails the save rather than being stored as empty.
    bool cifrou = true;
    // An empty text is stored as NULL and skips the cipher, so an empty result from the cipher can
    // only mean a failure. One failure turns cifrou false for good, whichever value caused it, and
    // the later values cannot set it back.
    auto guardado = [&cifrou](const QString &v) {
        if (v.isEmpty())
            return SqlValue();
        const QString g = Segredo::cifrar(v);
        cifrou = cifrou && !g.isEmpty();
        return SqlValue(g);
    };
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    const SqlParams valores = {
        {"END", guardado(c.endereco.trimmed())},
        {"PORTA", c.porta.trimmed().toInt()},
        {"USU", guardado(c.usuario.trimmed())},
        {"SENHA", guardado(c.senha)},
        {"PROXY", guardado(flag(c.proxy))},
        {"PEND", guardado(c.proxyEndereco.trimmed())},
        {"PPORTA", c.proxyPorta.trimmed().toInt()},
        {"PUSU", guardado(c.proxyUsuario.trimmed())},
        {"PSENHA", guardado(c.proxySenha)},
        {"PASSIVO", guardado(flag(c.passivo))},
    };
    // This test has to come after the parameter list, because the list is what runs the cipher on
    // each value. The return leaves the transaction unconfirmed and nothing has been written yet.
    if (!cifrou) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu um erro ao gravar, verifique suas configurações"));
        return false;
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM CONFIGDOTZ"), ds, tr.componente()) != TMDDatabase::rsOk)
        return false;
    // The row count, taken in the same transaction, picks the statement: 0 rows inserts, 1 row
    // updates. The update has no WHERE because the table is treated as holding a single row. Both
    // statements use the same parameter names, so one list serves either.
    const QString sql = ds->FieldByName(QStringLiteral("N")).asInteger() == 0
        ? QStringLiteral("INSERT INTO CONFIGDOTZ (DTZ_FTPENDERECO, DTZ_FTPPORTA, DTZ_FTPUSUARIO, DTZ_FTPSENHA, DTZ_FTPPROXY, "
                         "DTZ_FTPPROXYENDERECO, DTZ_FTPPROXYPORTA, DTZ_FTPPROXYUSUARIO, DTZ_FTPPROXYSENHA, DTZ_FTPPASSIVO) "
                         "VALUES (:END, :PORTA, :USU, :SENHA, :PROXY, :PEND, :PPORTA, :PUSU, :PSENHA, :PASSIVO)")
        : QStringLiteral("UPDATE CONFIGDOTZ SET DTZ_FTPENDERECO = :END, DTZ_FTPPORTA = :PORTA, DTZ_FTPUSUARIO = :USU, "
                         "DTZ_FTPSENHA = :SENHA, DTZ_FTPPROXY = :PROXY, DTZ_FTPPROXYENDERECO = :PEND, DTZ_FTPPROXYPORTA = :PPORTA, "
                         "DTZ_FTPPROXYUSUARIO = :PUSU, DTZ_FTPPROXYSENHA = :PSENHA, DTZ_FTPPASSIVO = :PASSIVO");
    if (MDDatabase->ExecutarSQL(sql, 0, tr.componente(), valores) != TMDDatabase::rsOk)
        return false;
    // The calls above report failure by their return code, but the commit throws, so it needs a
    // handler of its own to turn the error into a false result.
    try {
        tr.confirmar();
    } catch (const FbError &err) {
        (void)MDDatabase->TratarErro(err, QStringLiteral("ConfigGeral::GravarConfigDotz"), QString());
        return false;
    }
    return true;
}

} // namespace ConfigGeral
