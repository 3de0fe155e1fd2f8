/*
 * Reads the status code of an answer, decides what becomes of the sale's document and records an
 * accepted one. RetornoSefazNFCe sorts the code with grupoDoStatus; a doubtful one is queried and
 * then judged by the query's answer. An accepted document goes on to the filing of its XML and
 * then to one transaction that updates VENDANFE. The query replaces the Retorno of the same
 * TQfxNFCe, so the later steps read the newest answer through the same reference.
 */
#include "fiscal/invoice/qfx/RetornoNFCe.h"

#include "core/ArquivoAtomico.h"
#include "core/Prompt.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

#include <QDir>
#include <QLocale>

#include <zlib.h>

namespace Nfce {

namespace {

bool em(const QString &codigo, std::initializer_list<const char *> lista)
{
    for (const char *c : lista)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

void mostrar(const QString &texto)
{
    PromptMessage m;
    m.texto = texto;
    PromptService::atual().mensagem(m);
}

// The text of the key in the query URL between `inicio` and `fim` (to the end when `fim` is empty).
QString trecho(const QString &url, const QString &inicio, const QString &fim)
{
    const qsizetype a = url.indexOf(inicio);
    if (a < 0)
        return {};
    const qsizetype de = a + inicio.size();
    // -1 stands both for no end marker asked and for one not found; either way the text runs to
    // the end of the address. A missing start marker gives an empty text instead.
    const qsizetype ate = fim.isEmpty() ? -1 : url.indexOf(fim, de);
    return ate < 0 ? url.mid(de) : url.mid(de, ate - de);
}

// The first member of a gzip file.
bool gunzip(const QByteArray &gz, QByteArray &saida, QString &erro)
{
    z_stream z{};
    // 15 is the largest window, and the added 16 makes zlib accept a gzip header only, not a zlib
    // one or raw data.
    if (inflateInit2(&z, 15 + 16) != Z_OK) {
        erro = QStringLiteral("zlib não iniciou");
        return false;
    }
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gz.constData()));
    z.avail_in = uInt(gz.size());
    char bloco[16384];
    int r = Z_OK;
    // A compressed XML of a few kilobytes; more than 64 MB unpacked is not an invoice.
    constexpr qsizetype limite = 64 * 1024 * 1024;
    // Runs block by block until the stream ends or inflate fails. Cut-off input cannot loop for
    // ever: with nothing left to read inflate gives Z_BUF_ERROR, which ends the loop and is
    // reported as an error.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        if (r == Z_OK || r == Z_STREAM_END)
            saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
        // Checked after each block, so the output passes the limit by one block at most.
        // Z_MEM_ERROR only serves here as a value other than Z_STREAM_END, to reach the common
        // clean-up and failure below.
        if (saida.size() > limite) {
            r = Z_MEM_ERROR;
            break;
        }
    }
    inflateEnd(&z);
    // After a failure saida may still hold the part already unpacked.
    if (r != Z_STREAM_END) {
        erro = QStringLiteral("arquivo compactado inválido (%1)").arg(z.msg ? QString::fromLatin1(z.msg) : QString::number(r));
        return false;
    }
    return true;
}

} // namespace

QString RetorQfxSefaz(const QString &cStat)
{
    // "MC" has to be tested before "M", which it also begins with: MC015 gives "(Qfx-Client)",
    // M0013 "(Qfx-Server)" and 539 "(Sefaz)".
    const QString origem = cStat.startsWith(QLatin1String("MC"))  ? QStringLiteral("(Qfx-Client)")
                         : cStat.startsWith(QLatin1Char('M')) ? QStringLiteral("(Qfx-Server)")
                                                               : QStringLiteral("(Sefaz)");
    return QStringLiteral("Retorno: ") + cStat + origem;
}

// A code in none of the lists, an empty one included, is a rejection, so a new code that means
// success or doubt must be listed here. Codes under Consultar are not final: M0014, M0034 and
// MC034 are accepted when the query itself brings them.
GrupoStatus grupoDoStatus(const QString &c)
{
    if (em(c, {"M0020", "M0022", "M9999", "999"}))
        return GrupoStatus::SemResposta;
    if (em(c, {"100", "150", "06000", "M0027"}))
        return GrupoStatus::Aceito;
    if (em(c, {"539", "M0013", "M0014", "M0015", "MC015", "M0034", "MC034"}))
        return GrupoStatus::Consultar;
    return GrupoStatus::Rejeitado;
}

// Takes the parts by position, with no look at the separators, and leaves out a zone offset, so
// the clock time is kept as the answer wrote it. Short text, a part that is no number or an
// impossible date gives an invalid moment, for which RetornoSefazNFCe uses the current time.
QDateTime TEnviarNotaNFCE::LerDhRetorno(const QString &dh)
{
    if (dh.size() < 19)
        return {};
    bool ok[6] = {};
    const int ano = dh.mid(0, 4).toInt(&ok[0]), mes = dh.mid(5, 2).toInt(&ok[1]), dia = dh.mid(8, 2).toInt(&ok[2]);
    const int h = dh.mid(11, 2).toInt(&ok[3]), n = dh.mid(14, 2).toInt(&ok[4]), s = dh.mid(17, 2).toInt(&ok[5]);
    for (bool b : ok)
        if (!b)
            return {};
    const QDateTime momento(QDate(ano, mes, dia), QTime(h, n, s));
    return momento.isValid() ? momento : QDateTime();
}

QString TEnviarNotaNFCE::ArquivarXml(const QString &pasta, const QString &chave, const QString &xmlCompactado,
                                     const QDate &hoje, QString &erro)
{
    // Unpacked before any folder is made, so a broken answer leaves nothing on the disk.
    QByteArray xml;
    if (!DescompactarXml(xmlCompactado, xml, erro))
        return {};
    // The key becomes the file name, and a slash or ".." in it would move the file out of the
    // folder.
    if (chave.isEmpty() || chave.contains(QLatin1Char('/')) || chave.contains(QLatin1String(".."))) {
        erro = QStringLiteral("chave inválida para o nome do arquivo: %1").arg(chave);
        return {};
    }
    // The folder follows the day given in hoje, not the document's: year, then the month's name in
    // Brazilian Portuguese whatever the machine's language, as "março" for month 3. If it cannot
    // be made, the file goes straight into pasta.
    QString destino = QDir(pasta).filePath(QString::number(hoje.year()) + QLatin1Char('/')
                                           + QLocale(QLocale::Portuguese, QLocale::Brazil).monthName(hoje.month()));
    if (!QDir().mkpath(destino))
        destino = pasta;
    const QString arquivo = QDir(destino).filePath(chave + QStringLiteral(".xml"));
    if (!gravarArquivoAtomico(arquivo, xml, erro))
        return {};
    return arquivo;
}

bool TEnviarNotaNFCE::DescompactarXml(const QString &xmlCompactado, QByteArray &xml, QString &erro)
{
    // With this option a character outside Base64 makes the whole result empty, so one test
    // catches malformed and empty text alike.
    const QByteArray gz = QByteArray::fromBase64(xmlCompactado.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (gz.isEmpty()) {
        erro = QStringLiteral("XML compactado não está em Base64");
        return false;
    }
    return gunzip(gz, xml, erro);
}

// Finds the code of a justification by store, text and type, or registers it with a new code. -1
// means none could be had, and the caller then records NULL.
int TEnviarNotaNFCE::BuscarJustificativa(TMDCore &md, const QString &Tipo, const QString &Descricao)
{
    TMDDatabase &db = MDDatabase(md);
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    DataSetPtr ds;
    // A failed search ends here, because inserting without knowing could register the same text
    // twice.
    if (db.Consultar(QStringLiteral("SELECT JUS_CODIGO FROM CADJUSTIFICATIVA WHERE LOJ_CODIGO = :LOJ AND "
                                    "JUS_DESCRICAO = :DESCRICAO AND JUS_TIPO = :TIPO"),
                     ds, 3, {{"LOJ", loja}, {"DESCRICAO", Descricao}, {"TIPO", Tipo}})
        != TMDDatabase::rsOk)
        return -1;
    if (!ds->IsEmpty())
        return ds->FieldByName(QStringLiteral("JUS_CODIGO")).asInteger();
    // A code taken already (a justification registered by hand, or by another terminal) makes
    // the insert a duplicate: the counter gives the next one.
    for (int tentativa = 0; tentativa < 1000; ++tentativa) {
        const int codigo = MDCounters(md).GerarControle(loja, QStringLiteral("JUS_CODIGO"));
        if (codigo <= 0)
            return -1;
        const quint8 rc =
            db.ExecutarSQL(QStringLiteral("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_ATIVO, "
                                          "JUS_TIPO) VALUES (:LOJ, :CODIGO, :DESCRICAO, 'S', :TIPO)"),
                           3, 3, {{"LOJ", loja}, {"CODIGO", codigo}, {"DESCRICAO", Descricao}, {"TIPO", Tipo}});
        if (rc == TMDDatabase::rsOk)
            return codigo;
        // The failed insert is cancelled before the next try. With 7 and 8 taken, two rounds come
        // through here and the third stores and returns 9; an error other than a duplicate key
        // gives up at once.
        db.CancelarTransacao(3);
        if (rc != TMDDatabase::rsChaveDuplicada)
            return -1;
    }
    return -1;
}

void TEnviarNotaNFCE::CompletarContingencia(TRetorno &consulta, const TRetorno &emissao)
{
    // Only a field the query left blank or null is filled; its status, reason and protocol stand
    // as answered.
    for (auto campo : {&TRetorno::chNFe, &TRetorno::xUrlDanfe, &TRetorno::XmlCompactado, &TRetorno::dhRetorno}) {
        QString &valor = consulta.*campo;
        if (valor.trimmed().isEmpty() || ehNulo(valor))
            valor = emissao.*campo;
    }
}

ResultadoRetorno TEnviarNotaNFCE::RetornoSefazNFCe(TMDCore &md, int iNumControle, const QDate &dVenData,
                                                   bool ExibirErro, bool AutoAtendimento, TQfxNFCe &vQfxNFC,
                                                   QStringList *psl_msgRet, bool pb_PodeGerarPendente)
{
    TMDLogs &logs = MDLogs(md);
    TMDDatabase &db = MDDatabase(md);
    TMDIdentity &id = MDIdentity(md);
    const TRetorno &ret = vQfxNFC.Retorno;
    const TNota &nota = vQfxNFC.NotaFiscal.Nota();
    const QString numero = QString::number(nota.nNF);
    logs.GravarLogPDVTXT(QStringLiteral("GERAÇÃO_NOTA"), QStringLiteral("RetornoSefazNFCE()"));
    logs.GravarLogPDVTXT(QStringLiteral("GERAÇÃO_NOTA"), QStringLiteral("RetornoSefazNFCE() RetornocStat") + ret.cStat);

    // With a list from the caller the notice goes there, followed by an empty entry as a
    // separator, and no message is shown; without one it is shown at once.
    auto avisar = [&](const QString &lista, const QString &caixa) {
        if (psl_msgRet)
            *psl_msgRet << lista << QString();
        else
            mostrar(caixa);
    };
    ResultadoRetorno res;
    switch (grupoDoStatus(ret.cStat)) {
    case GrupoStatus::SemResposta:
        if (pb_PodeGerarPendente)
            return TratarSemResposta(md, iNumControle, dVenData, ExibirErro, AutoAtendimento, vQfxNFC, psl_msgRet);
        // The authority may hold the document or not: nothing is recorded, the sale stays pending
        // until a query tells which.
        res.desfecho = ResultadoRetorno::Desfecho::SemResposta;
        res.mensagem = ret.cStat + QStringLiteral(" >> ") + ret.xMotivo;
        logs.GravarLogPDVTXT(QStringLiteral("QFX_NFC"), QStringLiteral("Nota: ") + numero
                                                            + QStringLiteral(" sem resposta da Sefaz: ") + res.mensagem);
        return res;
    case GrupoStatus::Rejeitado:
        res.mensagem = ret.cStat + QStringLiteral(" >> ") + ret.xMotivo;
        if (ExibirErro && !ret.xMotivo.trimmed().isEmpty())
            avisar(QStringLiteral("Nota: ") + numero + QStringLiteral(" - ") + RetorQfxSefaz(ret.cStat)
                       + QStringLiteral(" >> ") + ret.xMotivo,
                   QStringLiteral("Erro: ") + res.mensagem);
        logs.GravarLogPDVTXT(QStringLiteral("QFX_NFC"), QStringLiteral("Nota: ") + numero + QStringLiteral(" Erro: ")
                                                            + res.mensagem);
        return res;
    case GrupoStatus::Consultar: {
        // Copied by value before the query overwrites ret; CompletarContingencia needs the answer
        // of the issue.
        const TRetorno emissao = ret;
        vQfxNFC.ConsultaNota.CNPJ = nota.CNPJ;
        vQfxNFC.ConsultaNota.serie = QString::number(nota.serie);
        vQfxNFC.ConsultaNota.nNF = numero;
        const ResultadoQfx consulta = vQfxNFC.Consultar();
        // Set before the checks so that each early return of this case carries it; a successful
        // recording replaces it at the end.
        res.desfecho = ResultadoRetorno::Desfecho::FalhaConsulta;
        if (!consulta.ok()) {
            res.mensagem = QStringLiteral("Erro na consulta da NFC-e: ") + consulta.mensagem;
            avisar(QStringLiteral("Nota: ") + numero + QStringLiteral(" - ") + res.mensagem, res.mensagem);
            logs.GravarLogPDVTXT(QStringLiteral("QFX_NFC"), res.mensagem);
            return res;
        }
        logs.GravarLogPDVTXT(QStringLiteral("GERAÇÃO_NOTA"),
                             QStringLiteral("RetornoSefazNFCE() depois de consultar ") + ret.cStat);
        // A document still offline is answered by the query without the QR-code address and the
        // XML its issue gave: those of the issue stand, or its DANFE could not be printed and its
        // XML would never be filed.
        if (em(ret.cStat, {"M0034", "MC034"}))
            CompletarContingencia(vQfxNFC.Retorno, emissao);
        if (ret.cStat.trimmed().isEmpty()) {
            res.mensagem = QStringLiteral("Não obteve status de retorno.");
            mostrar(res.mensagem);
            return res;
        }
        // A code that led to the query is final when it comes back from it, and no second query is
        // made. A 539 answered with 100 leaves the switch here and is recorded like a direct
        // acceptance.
        if (!em(ret.cStat, {"100", "M0014", "M0027", "M0034", "MC034"})) {
            res.mensagem = ret.cStat + QStringLiteral(" >> ") + ret.xMotivo;
            if (!AutoAtendimento)
                avisar(QStringLiteral("Nota: ") + numero + QStringLiteral(" - ") + RetorQfxSefaz(ret.cStat)
                           + QStringLiteral(" >> ") + ret.xMotivo,
                       res.mensagem);
            return res;
        }
        break;
    }
    case GrupoStatus::Aceito:
        break;
    }

    const bool sat = !ret.nCFe.trimmed().isEmpty() && !ehNulo(ret.nCFe);
    // 0, a missing setting or a text that is no number gives 1; other numbers give 2.
    const int tpAmb = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_NFCEAMBIENTE"), QStringLiteral("0")).toInt() == 0 ? 1 : 2;
    QString digVal, idToken, hash;
    if (!sat) {
        // The state's consumer-query page, as the QR-code URL gives it.
        const qsizetype interrogacao = ret.xUrlDanfe.indexOf(QLatin1Char('?'));
        // Without a '?' it stays empty, so the update below does not overwrite a stored address
        // with nothing.
        const QString endereco = interrogacao < 0 ? QString() : ret.xUrlDanfe.left(interrogacao);
        DataSetPtr ds;
        const SqlParams chave{{"LOJ", id.iLOJ_CODIGO}, {"UF", id.sLOJ_UF}, {"AMB", tpAmb}, {"ENDERECO", endereco}};
        if (db.Consultar(QStringLiteral("SELECT ECN_ENDERECO FROM CADENDERECOCONSULTANFCE WHERE LOJ_CODIGO = :LOJ AND "
                                        "ECN_UF = :UF AND ECN_TPAMB = :AMB"),
                         ds, 3, {chave[0], chave[1], chave[2]})
            == TMDDatabase::rsOk) {
            if (ds->IsEmpty()) {
                (void)db.ExecutarSQL(QStringLiteral("INSERT INTO CADENDERECOCONSULTANFCE (LOJ_CODIGO, ECN_UF, ECN_TPAMB, "
                                                    "ECN_ENDERECO, ECN_ENDERECOCONSDANFE) VALUES (:LOJ, :UF, :AMB, "
                                                    ":ENDERECO, :ENDERECO)"),
                                     3, 3, chave); // reported by the database part; the recording goes on
            } else if (!endereco.isEmpty() && ds->FieldByName(QStringLiteral("ECN_ENDERECO")).asString() != endereco) {
                (void)db.ExecutarSQL(QStringLiteral("UPDATE CADENDERECOCONSULTANFCE SET ECN_ENDERECO = :ENDERECO WHERE "
                                                    "LOJ_CODIGO = :LOJ AND ECN_UF = :UF AND ECN_TPAMB = :AMB"),
                                     3, 3, chave);
            }
        }
        // From "digVal=ab&cIdToken=000001&cHashQRCode=ff" come ab, 000001 and ff; the token is cut
        // to six characters because the hash follows it. A parameter not in the address gives an
        // empty text.
        digVal = trecho(ret.xUrlDanfe, QStringLiteral("digVal="), QStringLiteral("&cIdToken"));
        idToken = trecho(ret.xUrlDanfe, QStringLiteral("&cIdToken="), QString()).left(6);
        hash = trecho(ret.xUrlDanfe, QStringLiteral("&cHashQRCode="), QString());
    }

    QDateTime momento = LerDhRetorno(ret.dhRetorno);
    if (!momento.isValid())
        momento = QDateTime::currentDateTime();

    if (!ret.XmlCompactado.trimmed().isEmpty()) {
        QString erro;
        // A failure is shown and kept in avisoXml, but the recording goes on: the document is
        // accepted whether or not its file was written.
        if (ArquivarXml(id.sPathNFeXML, ret.chNFe, ret.XmlCompactado, QDate::currentDate(), erro).isEmpty()) {
            res.avisoXml = QStringLiteral("Falha na geração do XML: ") + erro;
            mostrar(res.avisoXml);
        }
    }

    const bool contingencia = em(ret.cStat, {"M0034", "MC034"});
    int justificativa = -1;
    if (contingencia || ret.cStat == QLatin1String("M0014"))
        justificativa = BuscarJustificativa(md, QStringLiteral("J"), ret.xMotivo);

    // M0014 is recorded as "O" with emission type 1, M0034 and MC034 as "O" with type 9, and 100
    // as "T" with type 1.
    const QString status = em(ret.cStat, {"M0014", "M0034", "MC034"}) ? QStringLiteral("O") : QStringLiteral("T");
    SqlParams p{{"LOJ", id.iLOJ_CODIGO},
                {"DATA", dVenData},
                {"CONTROLE", iNumControle},
                {"CHAVE", ret.chNFe},
                {"STATUS", status},
                {"TIPOEMISSAO", contingencia ? 9 : 1},
                {"PROTOCOLO", ret.nProt},
                {"AMBIENTE", nota.tpAmb == 2 ? QStringLiteral("H") : QStringLiteral("P")},
                {"DATAENVIO", momento.date()},
                {"HORAENVIO", momento.time()}};
    // This text and the parameters in p grow together: a branch below that adds a new :NAME must
    // add its value too.
    QString sets = QStringLiteral("VNE_CHAVENFE = :CHAVE, VNE_STATUS = :STATUS, VNE_TIPOEMISSAO = :TIPOEMISSAO, "
                                  "VNE_PROTOCOLO = :PROTOCOLO, VNE_AMBIENTE = :AMBIENTE, VNE_DATAENVIO = :DATAENVIO, "
                                  "VNE_HORAENVIO = :HORAENVIO");
    if (sat) {
        sets += QStringLiteral(", VNE_MODELODOC = 59, VNE_SERIE = NULL, VNE_SATNUMSERIE = :SATSERIE, "
                               "VNE_SATSESSAO = :SATSESSAO, VNE_NUMERO = :NUMERO");
        p.push_back({"SATSERIE", ret.nSerieSAT.toInt()});
        p.push_back({"SATSESSAO", ret.numerosessao.toInt()});
        p.push_back({"NUMERO", ret.nCFe.toInt()});
    } else {
        // An empty address is passed as NULL, and COALESCE then keeps the one already in the row.
        // The cut to 1000 characters matches the size in the cast.
        sets += QStringLiteral(", VNE_DIGVAL = :DIGVAL, VNE_IDTOKEN = :IDTOKEN, VNE_HASHQRCODE = :HASH, "
                               "VNE_URLQRCODE = COALESCE(CAST(:URLQR AS VARCHAR(1000)), VNE_URLQRCODE), "
                               "VNE_SATPROTOCOLO = NULL");
        p.push_back({"URLQR", ret.xUrlDanfe.trimmed().isEmpty() ? SqlValue() : SqlValue(ret.xUrlDanfe.trimmed().left(1000))});
        p.push_back({"DIGVAL", digVal});
        p.push_back({"IDTOKEN", idToken.isEmpty() ? SqlValue() : SqlValue(idToken.toInt())});
        p.push_back({"HASH", hash});
    }
    if (contingencia) {
        // The contingency moment reuses :DATAENVIO and :HORAENVIO, so only the justification is
        // added; a code that could not be obtained becomes NULL rather than stopping the record.
        sets += QStringLiteral(", VNE_DATACONTING = :DATAENVIO, VNE_HORACONTING = :HORAENVIO, "
                               "JUS_CODIGOCONTING = :JUSTIFICATIVA");
        p.push_back({"JUSTIFICATIVA", justificativa > 0 ? SqlValue(justificativa) : SqlValue()});
    }

    // The NFC-e number a document issued as SAT did not use goes back to the free list, in the
    // same transaction as the record of the SAT document.
    TransacaoEscopo tr(db, 1);
    bool gravado = true;
    if (sat && nota.nNF > 0)
        gravado = db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONTROLENFELIVRE (LOJ_CODIGO, NFE_MODELO, NFE_SERIE, "
                                                "NFE_NUMERO) VALUES (:LOJ, 65, :SERIE, :NUMERO)"),
                                 0, 1, {{"LOJ", id.iLOJ_CODIGO}, {"SERIE", QString::number(nota.serie)}, {"NUMERO", nota.nNF}})
                  == TMDDatabase::rsOk;
    // The && skips the update when the freed number could not be written, so the two succeed or
    // are undone together.
    gravado = gravado
           && db.ExecutarSQL(QStringLiteral("UPDATE VENDANFE SET ") + sets
                                 + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :CONTROLE"),
                             0, 1, p)
                  == TMDDatabase::rsOk;
    // The cancelled transaction covers both statements, but the XML already filed stays, and the
    // identity below keeps its former values.
    if (!gravado) {
        tr.cancelar();
        res.desfecho = ResultadoRetorno::Desfecho::FalhaGravacao;
        res.mensagem = QStringLiteral("Não foi possível gravar o retorno da nota ") + numero + QLatin1Char('.');
        logs.GravarLogPDVTXT(QStringLiteral("QFX_NFC"), res.mensagem);
        return res;
    }
    tr.confirmar();
    (void)logs.InsereLogAlteracao(iNumControle, dVenData); // a mark for the synchronisation; its own log on failure
    // Filled only after the commit, so these do not take on a document whose record was undone.
    id.sChavNFCE = ret.chNFe;
    id.sNumeProt = ret.nProt;
    id.dtDataHoraNotaNFCE = momento;
    res.desfecho = ResultadoRetorno::Desfecho::Registrado;
    return res;
}

} // namespace Nfce
