/*
 * Has the Firebird engine itself back up or rebuild a database through its service manager, so
 * file paths belong to the server's machine. backup and restore differ only in the start block
 * they fill; executarServico attaches, starts the action and reads its output to the end, so the
 * caller's thread is held until then. A Firebird client exception is turned into FbError once the
 * interfaces have been given back.
 */
#include "core/store/FbServico.h"
#include "core/startup/Encerramento.h"

#include "core/db/FbClient.h"

#include <firebird/Interface.h>
#include <ibase.h>

using namespace Firebird;

namespace FbServico {

namespace {

// Runs one service action and reads its output to the end (the service runs until then); the
// action's parameters are added by `preencher`.
template <typename Preencher>
void executarServico(const QString &host, const QString &usuario, const QString &senha, Preencher &&preencher)
{
    const Encerramento::Adiamento adiar; // the client may set its own signal handlers here too
    IMaster *master = fb_get_master_interface();
    IUtil *util = master->getUtilInterface();
    IStatus *status = master->getStatus();
    ThrowStatusWrapper st(status);
    IXpbBuilder *spb = nullptr;
    IXpbBuilder *inicio = nullptr;
    IService *svc = nullptr;
    try {
        spb = util->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertString(&st, isc_spb_user_name, usuario.toUtf8().constData());
        if (!senha.isEmpty())
            spb->insertString(&st, isc_spb_password, senha.toUtf8().constData());
        // The host goes before the fixed manager name: "srv" gives "srv:service_mgr", while an
        // empty host gives plain "service_mgr", with no network part.
        const QByteArray gerenciador =
            (host.isEmpty() ? QStringLiteral("service_mgr") : host + QStringLiteral(":service_mgr")).toUtf8();
        svc = master->getDispatcher()->attachServiceManager(&st, gerenciador.constData(), spb->getBufferLength(&st),
                                                            spb->getBuffer(&st));
        inicio = util->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
        // The block must be complete before start, and its action tag has to come first, so the
        // callers insert the tag ahead of the parameters.
        preencher(st, inicio);
        svc->start(&st, inicio->getBufferLength(&st), inicio->getBuffer(&st));

        const unsigned char pedido[] = {isc_info_svc_line};
        unsigned char resposta[4096];
        // Each query returns one line of output: a tag byte, two length bytes (low byte first) and
        // the text. Lengths 5 and 0 stored as 05 00 give 5, so the line is dropped and the loop
        // goes on; a length of zero ends it.
        for (;;) {
            svc->query(&st, 0, nullptr, sizeof pedido, pedido, sizeof resposta, resposta);
            if (resposta[0] != isc_info_svc_line)
                break;
            const int tamanho = int(isc_vax_integer(reinterpret_cast<const char *>(resposta + 1), 2));
            if (tamanho == 0)
                break;
        }
        svc->detach(&st);
        // A successful detach has already released the interface; the null keeps the handler below
        // from releasing it again.
        svc = nullptr;
    } catch (const FbException &e) {
        char buf[2048];
        util->formatStatus(buf, sizeof buf, e.getStatus());
        if (svc)
            svc->release();
        if (spb)
            spb->dispose();
        if (inicio)
            inicio->dispose();
        status->dispose();
        throw FbError({}, 0, QString::fromUtf8(buf).trimmed());
    }
    spb->dispose();
    inicio->dispose();
    status->dispose();
}

} // namespace

void backup(const QString &host, const QString &usuario, const QString &senha, const QString &banco,
            const QString &arquivo)
{
    executarServico(host, usuario, senha, [&](ThrowStatusWrapper &st, IXpbBuilder *inicio) {
        inicio->insertTag(&st, isc_action_svc_backup);
        inicio->insertString(&st, isc_spb_dbname, banco.toUtf8().constData());
        inicio->insertString(&st, isc_spb_bkp_file, arquivo.toUtf8().constData());
    });
}

void restore(const QString &host, const QString &usuario, const QString &senha, const QString &arquivo,
             const QString &banco, bool substituir)
{
    executarServico(host, usuario, senha, [&](ThrowStatusWrapper &st, IXpbBuilder *inicio) {
        inicio->insertTag(&st, isc_action_svc_restore);
        inicio->insertString(&st, isc_spb_bkp_file, arquivo.toUtf8().constData());
        inicio->insertString(&st, isc_spb_dbname, banco.toUtf8().constData());
        // Create refuses a target that already exists, so replace goes in only when the caller
        // asked to overwrite.
        inicio->insertInt(&st, isc_spb_options, substituir ? isc_spb_res_replace : isc_spb_res_create);
    });
}

} // namespace FbServico
