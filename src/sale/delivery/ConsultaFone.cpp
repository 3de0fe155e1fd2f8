/*
 * Finds the customer of a delivery order from a phone number and reduces the search to one
 * Resposta. Both entry points follow the same path: blank check, search, trade area check. Touch
 * can also register an unknown phone on the way.
 */
#include "sale/delivery/ConsultaFone.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "customers/TmdCliente.h"
#include "sale/delivery/RegrasDelivery.h"
#include "sale/model/TMDContaCliente.h"
#include "sale/model/TelasCliente.h"
#include "sale/model/TiposVenda.h"

namespace ConsultaFone {

namespace {

// The store delivers only within its trade area and the customer's street is not in it.
bool foraDaArea(int CLI_CODIGO)
{
    // The street is looked up only when the setting is on; otherwise every customer passes.
    return RegrasDelivery::ativa("CFG_DELTRABAREAATUACAO") && !TMDContaCliente::ValidarLogradouro(CLI_CODIGO);
}

} // namespace

Resposta Touch(const QString &Fone, bool Incluir)
{
    if (Fone.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo TELEFONE DO CLIENTE."));
        return {Resultado::Vazio};
    }
    if (!TmdCliente::ConsCliFone(Fone)) {
        if (!Incluir) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número do telefone não encontrado."));
            // The empty braces give the default Resposta, NaoEncontrado with code 0.
            return {};
        }
        TelasCliente::Cadastro c;
        c.Fone = Fone;
        c.TipoVenda = tvDelivery;
        c.DocumentoObrigatorio = false;
        const TelasCliente &t = TelasCliente::instancia();
        // An unfilled hook and a registration that was not completed end alike, as not found.
        if (!t.CadastrarCliente.preenchido() || !t.CadastrarCliente(c))
            return {};
    }
    // A customer just registered goes through this same search, which is what supplies the code.
    Resposta r;
    if (!TmdCliente::ConsCliNomeFone(Fone, u'T', r.CLI_CODIGO, QStringLiteral("TS")) || r.CLI_CODIGO <= 0)
        return {};
    if (foraDaArea(r.CLI_CODIGO)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cliente com logradouro inativo ou não pertencente à área de atuação."), true);
        // The code stays 0 in this answer, so the refused customer is not handed on.
        return {Resultado::ForaArea};
    }
    r.resultado = Resultado::Encontrado;
    return r;
}

Resposta Teclado(const QString &Fone)
{
    if (Fone.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo \"Telefone do Cliente\""));
        return {Resultado::Vazio};
    }
    Resposta r;
    // A successful search with a code of 0 or less still counts as not found.
    if (!TmdCliente::ConsCliNomeFone(Fone, u'T', r.CLI_CODIGO, QStringLiteral("D")) || r.CLI_CODIGO <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Número de telefone não encontrado."));
        return {};
    }
    if (foraDaArea(r.CLI_CODIGO)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cliente com logradouro inativo ou não pertencente à área de atuação"), true);
        return {Resultado::ForaArea};
    }
    r.resultado = Resultado::Encontrado;
    return r;
}

QString FoneCliente(int CLI_CODIGO)
{
    DadosClienteVenda c;
    return TmdCliente::DadosCliente(CLI_CODIGO, c) ? c.CLI_FONE : QString();
}

} // namespace ConsultaFone
