/*
 * Prepares the program's legal identity at start and brings the settings that depend on the
 * store's state up to date. The identification file is accepted only when a digest of its
 * enciphered lines matches its last line; otherwise the database supplies the data.
 * CarregarDadosArquPAF then works on the list of program files, and under the later rules its
 * result decides whether the start may go on. ConfigurarPerfilPAFECF gathers all values before it
 * changes any, so a failed query leaves the settings alone. Both share MDIdentity and report
 * through dialogs or the log as well as through their results.
 */
#include "fiscal/paf/Untpafecf_dados.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf_dadospaf.h"
#include "fiscal/paf/Untpafecf_relacao.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Untpafecf {

namespace {

const QString kListaProgramas = QStringLiteral("ArqMendroPAF.INI");

// Paired by position with the field pointers in lerIdentificacao: a name added, removed or moved
// here needs the same change there and in the loop's count of 17.
const char *const kNomes[] = {"PAF_LAUDO", "PAF_CNPJ", "PAF_RAZAOSOCIAL", "PAF_ENDERECO", "PAF_BAIRRO", "PAF_CEP",
                              "PAF_CIDADE", "PAF_UF", "PAF_TELEFONE", "PAF_CONTATO", "PAF_MD5EXEPRINCIPAL", "PAF_IE",
                              "PAF_IM", "PAF_NOMEPAF", "PAF_VERSAOPAF", "PAF_VERSAOER", "PAF_EXEPRINCIPAL"};

// The digest is taken over the Latin-1 bytes, so the writer and the reader of the identification
// file must both go through here to agree.
QString md5Texto(const QString &Texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(Texto.toLatin1(), QCryptographicHash::Md5).toHex()).toUpper();
}

QString arquivoPrograma(const QString &Nome)
{
    return QDir(PastaPrograma()).filePath(Nome);
}

// Reads the identification into the record when the file exists and its check line holds.
bool lerIdentificacao()
{
    QStringList linhas;
    // The check comes before any field is assigned, so a rejected file leaves the record as it
    // was.
    if (!LerArquivoIdentificacao(arquivoPrograma(QLatin1String(kArquivoIdentificacao)), linhas))
        return false;
    tDadosPAF_ECF &d = MDIdentity->dDadosPAF_ECF;
    QString *campos[] = {&d.PAF_LAUDO, &d.PAF_CNPJ, &d.PAF_RAZAOSOCIAL, &d.PAF_ENDERECO, &d.PAF_BAIRRO, &d.PAF_CEP,
                         &d.PAF_CIDADE, &d.PAF_UF, &d.PAF_TELEFONE, &d.PAF_CONTATO, &d.PAF_MD5EXEPRINCIPAL, &d.PAF_IE,
                         &d.PAF_IM, &d.PAF_NOMEPAF, &d.PAF_VERSAOPAF, &d.PAF_VERSAOER, &d.PAF_EXEPRINCIPAL};
    for (int i = 0; i < 17; ++i)
        *campos[i] = Untfuncoes::LerArqConf(linhas, QLatin1String(kNomes[i]));
    return true;
}

QStringList linhasArquivo(const QString &Arquivo, bool &Lido)
{
    QFile f(Arquivo);
    Lido = f.open(QIODevice::ReadOnly);
    if (!Lido)
        return {};
    QStringList l;
    for (const QByteArray &b : f.readAll().split('\n'))
        l << QString::fromLatin1(b).remove(QLatin1Char('\r'));
    // Trailing blank lines go, because LerArquivoIdentificacao takes the last line left as the
    // check line and a final line break would otherwise hide it.
    while (!l.isEmpty() && l.constLast().trimmed().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

QStringList LinhasArquivoIdentificacao(const QStringList &NomesValores)
{
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
    QStringList l;
    for (const QString &nv : NomesValores) {
        // Cut at the first "=", so a value may itself contain that sign: "A=B=C" gives the name
        // "A" and the value "B=C". The name is put in upper case before it is enciphered.
        const int i = nv.indexOf(QLatin1Char('='));
        l << Untfuncoes::Criptografar(nv.left(i).toUpper(), chave) + QLatin1Char('=') + Untfuncoes::Criptografar(nv.mid(i + 1), chave);
    }
    // The digest covers the enciphered lines, joined by CR LF and trimmed. LerArquivoIdentificacao
    // repeats exactly this join and trim; a change in one of them alone makes every file fail its
    // check.
    l << QStringLiteral("MD5") + md5Texto(l.join(QStringLiteral("\r\n")).trimmed());
    return l;
}

bool LerArquivoIdentificacao(const QString &Arquivo, QStringList &Linhas)
{
    bool lido = false;
    QStringList l = linhasArquivo(Arquivo, lido);
    // At least one value line and the check line are needed.
    if (!lido || l.size() < 2)
        return false;
    // Drops the three characters before the digest; they are not compared themselves.
    const QString verificacao = l.takeLast().trimmed().mid(3);
    if (verificacao.compare(md5Texto(l.join(QStringLiteral("\r\n")).trimmed()), Qt::CaseInsensitive) != 0)
        return false;
    // The lines go out still enciphered, and only after the check has held; on failure the
    // caller's list is unchanged.
    Linhas = l;
    return true;
}

CargaPAF CarregarDadosArquPAF()
{
    const int v = VersaoRegras();
    const bool hmlg = MDConfigFiscal->gb_SISTHMLG;
    ListasPAF &listas = Listas();
    const QString cfg = arquivoPrograma(QLatin1String(kArquivoIdentificacao));
    // The rules version is held as an integer, 52 standing for 5.2.
    if (v >= 52) {
        listas.aECF.clear();
        // A file that is missing or fails its check is not read; the identification then comes
        // from the database's DADOSPAF row (the operator is told when there is none).
        if (!lerIdentificacao())
            (void)Untecf::CarregarDadosPAF();
    }
    // The signed list is written in the data folder (the program's own folder is read-only).
    const QString relacao = ArquivoRelacao();
    const bool temLista = QFileInfo(arquivoPrograma(kListaProgramas)).isFile();
    bool listaFalhou = false;
    // Without ArqMendroPAF.INI there is nothing to list: below rules 5.2 the program goes on
    // without the file (noted in the log, not told at every start); from 5.2 on the start ends below.
    if (!temLista && (hmlg || !QFileInfo(relacao).isFile())) {
        listaFalhou = true;
        MDLogs->GravarLogTXT(QStringLiteral("Relação de arquivos do PAF-ECF não gerada: ") + kListaProgramas + QStringLiteral(" não encontrado."));
    } else if (hmlg || !QFileInfo(relacao).isFile()) {
        listaFalhou = !GerarRelacaoArquivosPAF();
        if (hmlg && !listaFalhou)
            GravarMD5RelacaoArquivo(relacao);
    }
    // Older rules end here with success, even when the list could not be generated; the printers
    // and the listed files are not read for them.
    if (v < 52)
        return CargaPAF::Carregado;
    // Ends the start even when a list generated earlier is still in the data folder.
    if (!temLista) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo ") + QDir::toNativeSeparators(PastaPrograma() + QLatin1Char('/')) + kListaProgramas
                                           + QStringLiteral(" não encontrado."));
        return CargaPAF::ListaAusente;
    }
    listas.aECF.clear();
    // The identification is read again first, since it also assigns PAF_MD5EXEPRINCIPAL and would
    // overwrite the digest taken from the list below. When this condition fails, the record keeps
    // what the first load left in it.
    if (QFileInfo(cfg).isFile() && !listaFalhou && lerIdentificacao()) {
        bool lido = false;
        const QStringList l = linhasArquivo(relacao, lido);
        // The main program's digest is the 32 characters from position 52 of the list's third
        // line, positions 52 to 83 counted from 0. A list with fewer than three lines, or one that
        // cannot be opened, gives an empty digest.
        MDIdentity->dDadosPAF_ECF.PAF_MD5EXEPRINCIPAL = l.size() >= 3 ? l.at(2).mid(52, 32) : QString();
    }
    (void)CarregarECFautorizados_MD5RELACAOTXT();
    if (!CarregarArquivosRelacao())
        return CargaPAF::RelacaoIlegivel;
    if (!hmlg) {
        QFile f(relacao);
        // setFileTime needs an open file; ReadWrite opens it without truncating, so the contents
        // stay.
        if (f.open(QIODevice::ReadWrite))
            (void)f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime); // only the file's date
    }
    return CargaPAF::Carregado;
}

bool ConfigurarPerfilPAFECF(bool SoSeAlterado)
{
    const int loja = MDIdentity->iLOJ_CODIGO;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.CID_UF, L.LOJ_ALTEROUESTADO FROM CADLOJA L LEFT JOIN CADCIDADE C "
                                             "ON C.CID_CODIGO = L.CID_CODIGO WHERE L.LOJ_CODIGO = :L"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja}})
        != TMDDatabase::rsOk)
        return false;
    // Without a row for the store the state is empty and the change flag counts as not set, so a
    // call with SoSeAlterado ends below with nothing to do.
    const QString uf = ds->Eof() ? QString() : ds->Field(0).asString().trimmed();
    const bool alterou = !ds->Eof() && ds->Field(1).asString().trimmed() == QLatin1String("S");
    if (SoSeAlterado && !alterou)
        return true;

    // The default serves only when the state has no row for the key. A row with an empty value
    // wins over it and, except for the key turned into a number below, is stored as NULL.
    struct Chave { const char *nome; const char *padrao; };
    static const Chave estado[] = {
        {"CFG_PRGCIDADANIA", "0"}, {"CFG_PRGCIDPREFIXO", ""}, {"CFG_PRGCIDMSG", ""}, {"CFG_PRGCIDMSG2", ""},
        {"CFG_PRGCIDMSG3", ""}, {"CFG_NFCETRABCONTINGOFFLINE", "N"}, {"CFG_SATIMPCFEOBRIGATORIO", "S"},
        {"CFG_M1RODCUPFISCAL", ""}, {"CFG_M2RODCUPFISCAL", ""}, {"CFG_URLTRANSMISSAOARQUIVOSPAF", ""}};
    static const Chave perfil[] = {{"CFG_MANTELAESPECIFICA", "N"}, {"CFG_PRVIMPCUPOM", "S"}, {"CFG_IMPCOMANDAPRODUCAO", "S"},
                                   {"CFG_ARQREDZBLOQSIST", "N"}, {"CFG_EMITIRNFE", "S"}, {"CFG_EMITIRNFC", "S"}};

    QList<QPair<QString, QString>> valores;
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.CAM_NOME, U.PCU_VALOR FROM PAFCONFIGUF U JOIN CADCAMPO C ON C.LOJ_CODIGO = U.LOJ_CODIGO "
                                             "AND C.CAM_CODIGO = U.CAM_CODIGO WHERE U.PCU_UF = :UF AND U.LOJ_CODIGO = :L"),
                              ds, TMDDatabase::ibtAuxiliar, {{"UF", uf}, {"L", loja}})
        != TMDDatabase::rsOk)
        return false;
    // Captures ds by reference, so it searches whichever result was loaded last: the state's
    // settings now, the profile's after the next query. The first loop over the keys must
    // therefore run before that query.
    const auto valor = [&ds](const char *Nome, const char *Padrao) {
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->Field(0).asString() == QLatin1String(Nome))
                return ds->Field(1).asString();
        return QString::fromLatin1(Padrao);
    };
    for (const Chave &c : estado) {
        QString v = valor(c.nome, c.padrao);
        // Brought to a plain integer: " 01 " gives "1", and an empty or non-numeric text gives
        // "0".
        if (QLatin1String(c.nome) == QLatin1String("CFG_PRGCIDADANIA"))
            v = QString::number(v.trimmed().toInt());
        valores.append({QLatin1String(c.nome), v});
    }
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.CAM_NOME, P.PCP_VALOR, U.PPU_PERFIL FROM PAFCONFIGPERFILUF U "
                                             "JOIN PAFCONFIGPERFIL P ON P.LOJ_CODIGO = U.LOJ_CODIGO AND P.PCP_PERFIL = U.PPU_PERFIL "
                                             "JOIN CADCAMPO C ON C.LOJ_CODIGO = U.LOJ_CODIGO AND C.CAM_CODIGO = P.CAM_CODIGO "
                                             "WHERE U.PPU_UF = :UF AND U.LOJ_CODIGO = :L"),
                              ds, TMDDatabase::ibtAuxiliar, {{"UF", uf}, {"L", loja}})
        != TMDDatabase::rsOk)
        return false;
    ds->First();
    // The profile comes from the first row of the join, so a profile that has no settings of its
    // own counts as none and leaves the key empty.
    valores.append({QStringLiteral("CFG_PAFPERFIL"), ds->Eof() ? QString() : ds->Field(2).asString().trimmed()});
    for (const Chave &c : perfil)
        valores.append({QLatin1String(c.nome), valor(c.nome, c.padrao)});

    TConfiguracoes &cfg = MDSettings->cdsConfiguracoes;
    const bool ativo = cfg.Active();
    QList<QPair<QString, QString>> mudados;
    cfg.Edit();
    for (const auto &[nome, v] : valores) {
        // Compared before the new value is set, as afterwards no difference would be left to find.
        // With inactive settings nothing is collected, and so nothing is written to CONFIGGERAL.
        if (ativo && cfg.FieldByName(nome).asString() != v)
            mudados.append({nome, v});
        cfg.SetFieldByName(nome, v.isEmpty() ? SqlValue() : SqlValue(v));
    }
    cfg.Post();
    if (ativo && !mudados.isEmpty()) {
        TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
        for (const auto &[nome, v] : mudados)
            // Inserted when the store has no row for the key yet: a plain UPDATE would change no
            // row and the state's value would live only in memory, lost at the next start, while
            // LOJ_ALTEROUESTADO below says the profile was applied and it is never applied again.
            // A key that cannot be written keeps its stored value; the failure was logged.
            (void)MDDatabase->ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                                         "VALUES (:L, :K, :V) MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                                          0, tr.componente(), {{"L", loja}, {"K", nome}, {"V", v.isEmpty() ? SqlValue() : SqlValue(v)}});
        tr.confirmar();
    }
    // The flag is cleared last: a query that failed above has already returned false, so the flag
    // is still "S" and the next start tries again.
    if (SoSeAlterado)
        return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADLOJA SET LOJ_ALTEROUESTADO = 'N' WHERE LOJ_CODIGO = :L"), 3,
                                       TMDDatabase::ibtAuxiliar, {{"L", loja}})
            == TMDDatabase::rsOk;
    return true;
}

bool CarregarNaCriacao(TMDCore &Modulo)
{
    Q_UNUSED(Modulo);
    // Only a missing program list ends the start; an unreadable list of files (RelacaoIlegivel)
    // lets it go on to the state profile.
    if (CarregarDadosArquPAF() == CargaPAF::ListaAusente)
        return false;
    (void)ConfigurarPerfilPAFECF(true); // a failed query was told; start-up goes on
    return true;
}

} // namespace Untpafecf
