/*
 * Checks the data that identifies the consumer of a sale: document, name, Dotz number, e-mail and
 * a CPF keyed in on the PIN pad. Confirmar runs the document and name checks and copies the values
 * into the three namespace variables when both pass, so these hold the last accepted
 * identification until another replaces it. Check digits are left to ValidacaoDocumento, which
 * both the typed document and the PIN pad capture reach through ValidarDocIdentificacao. The
 * document, name and Dotz checks show their own message when they refuse; the e-mail check only
 * answers.
 */
#include "sale/finalize/IdentificacaoCliente.h"

#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "sale/model/ValidacaoDocumento.h"
#include "payment/tef/PinPad.h"

namespace IdentificacaoCliente {

QString sDocumento;
QString sNome;
QString sEndereco;

namespace {
using Avisos::aviso;

bool temDigito(const QString &t)
{
    for (QChar c : t)
        if (c.isDigit())
            return true;
    return false;
}
} // namespace

bool ValidarDocIdentificacao(const QString &numero, int codigoValidacao)
{
    return ValidacaoDocumento::ValidarDocIdentificacao(numero, codigoValidacao);
}

// Copies the mask up to its first ";", putting one digit at each "#" or "9" and every other
// character as it stands. The copy ends when the digits run out, so a short number gets no
// trailing separator: "###.###.###-##" with "123" gives "123", with "1234" gives "123.4". Digits
// beyond the mask's places are dropped.
QString AplicarMascara(const QString &mascara, const QString &texto)
{
    const QString formato = mascara.section(QLatin1Char(';'), 0, 0);
    const QString digitos = Untfuncoes::ApenasNumerosStr(texto);
    QString out;
    int i = 0;
    for (QChar c : formato) {
        if (i >= digitos.size())
            break;
        out += c == QLatin1Char('#') || c == QLatin1Char('9') ? digitos[i++] : c;
    }
    return out;
}

std::vector<tDadosDocIdentificacao> TiposDocumento()
{
    return ValidacaoDocumento::TiposDocumento();
}

// The length match runs first and the passed kind second, so a listed TipoDoc overrides the guess
// made by length. The length compared includes the punctuation: "###.###.###-##" matches a text of
// 14 characters. An empty list also gives 0, so the caller must check the list before it uses the
// index.
int TipoInicial(const std::vector<tDadosDocIdentificacao> &tipos, int TipoDoc, const QString &sDoc)
{
    int atual = 0;
    for (int i = 0; i < int(tipos.size()); ++i)
        if (!sDoc.isEmpty() && tipos[size_t(i)].DOI_MASCARA.section(QLatin1Char(';'), 0, 0).size() == sDoc.size()) {
            atual = i;
            break;
        }
    for (int i = 0; i < int(tipos.size()); ++i)
        if (TipoDoc > 0 && tipos[size_t(i)].DOI_CODIGO == TipoDoc)
            atual = i;
    return atual;
}

QString MascaraEntrada(const tDadosDocIdentificacao &tipo)
{
    return ValidacaoDocumento::MascaraEdicao(tipo, true);
}

bool CaractereDocumentoLivre(QChar c)
{
    static const QString sinais = QStringLiteral("()+-./: ");
    return c.isDigit() || c.isLetter() || sinais.contains(c);
}

bool ValidarDocumento(const tDadosDocIdentificacao &tipo, const QString &texto, bool obrigatorio, QString &documento)
{
    // Cleared before the checks, so a refused text never leaves an earlier document in the
    // caller's variable.
    documento.clear();
    if (!temDigito(texto)) {
        if (obrigatorio) {
            aviso(QStringLiteral("Informe o CPF/CNPJ do Cliente."));
            return false;
        }
        return true;
    }
    TMDCore &md = ModuloAtual();
    const int qtdePosicoes = ValidacaoDocumento::PosicoesMascara(tipo.DOI_MASCARA);
    // A kind without mask places skips the checks of this block: a text with at least one digit is
    // then accepted as typed, only trimmed.
    if (qtdePosicoes > 0) {
        // a letter counts as a place (the alphanumeric CNPJ); the kind's check refuses it elsewhere
        if (ValidacaoDocumento::CaracteresDocumento(texto) != qtdePosicoes
            || (tipo.DOI_CODVALIDACAO >= 1 && !ValidarDocIdentificacao(texto, tipo.DOI_CODVALIDACAO))) {
            aviso(QStringLiteral("Número do(a) ") + tipo.DOI_NOME + QStringLiteral(" inválido."));
            return false;
        }
        // Both numbers are compared without their masks, so the store's CNPJ is recognised whether
        // it was typed with or without punctuation.
        if (MDIdentity(md).gb_PDVTrabNotaFiscCons && MDIdentity(md).gb_NFCSAT
            && Untfuncoes::DocumentoSemMascara(texto) == Untfuncoes::DocumentoSemMascara(MDIdentity(md).sLOJ_CNPJ)) {
            aviso(QStringLiteral("Número do(a) ") + tipo.DOI_NOME + QStringLiteral(" não pode ser o mesmo da Loja."));
            return false;
        }
    }
    documento = texto.trimmed();
    return true;
}

bool ValidarNome(const QString &nome)
{
    const TMDCore &md = ModuloAtual();
    // An empty name passes because the name is optional; the length is taken after trimming, so "
    // A " counts as one character and is refused.
    if (MDIdentity(md).gb_PDVTrabNotaFiscCons && MDIdentity(md).gb_NFCSAT && !nome.trimmed().isEmpty() && nome.trimmed().size() < 2) {
        aviso(QStringLiteral("Tamanho minímo para o nome do cliente deve ser de 2 caracteres."));
        return false;
    }
    return true;
}

bool Confirmar(const tDadosDocIdentificacao &tipo, const QString &documento, const QString &nome,
               const QString &endereco, bool obrigatorio)
{
    if (obrigatorio && !temDigito(documento)) {
        aviso(QStringLiteral("Informe o CPF/CNPJ do Cliente."));
        return false;
    }
    // Both refusals are told before the operator corrects them.
    QString doc;
    // The missing document was already refused above, hence false for obrigatorio. Both results
    // are taken before they are tested; joined in one && expression, a wrong document would hide
    // the message about the name. The shared variables are written after this point, so a refusal
    // keeps the previous identification.
    const bool documentoOk = ValidarDocumento(tipo, documento, false, doc);
    const bool nomeOk = ValidarNome(nome);
    if (!documentoOk || !nomeOk)
        return false;
    sDocumento = doc;
    sNome = nome;
    sEndereco = endereco;
    return true;
}

bool ValidarNumeroDotz(const QString &texto, QString &numero)
{
    // Only an empty text is no number: letters alone are a wrong one ("Campo inválido.").
    if (texto.trimmed().isEmpty()) {
        numero.clear();
        return true;
    }
    const QString t = texto.trimmed();
    // The length alone tells the kinds apart: 11 or 14 characters go through the CPF/CNPJ check,
    // while 16 are taken as a card number without one. On a refusal numero keeps what the caller
    // passed.
    if (t.size() != 11 && t.size() != 14 && t.size() != 16) {
        aviso(QStringLiteral("Campo inválido."));
        return false;
    }
    if (t.size() != 16 && !Untfuncoes::ValidarCnpjCpf(t)) {
        aviso(QStringLiteral("Número do documento inválido."));
        return false;
    }
    numero = t;
    return true;
}

bool PinPadFidelidadeDisponivel()
{
    const TMDCore &md = ModuloAtual();
    return MDIdentity(md).bTEF_CAPTURACPFFIDELIDADEPINPAD && MDIdentity(md).bPDV_TEF
           && (MDIdentity(md).sTEF_DTEF == QLatin1String("S") || MDIdentity(md).sTEF_SITEF == QLatin1String("S"))
           && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_TEF")).toUpper() == QLatin1String("S");
}

QString CapturarCPFPinPad()
{
    TMDCore &md = ModuloAtual();
    // The dedicated client takes precedence when both are configured. With neither, the method
    // leaves before the wait box opens, so there is nothing to close.
    const bool dedicado = MDIdentity(md).sTEF_DTEF == QLatin1String("S");
    if (!dedicado && MDIdentity(md).sTEF_SITEF != QLatin1String("S"))
        return {};
    const QString titulo = QStringLiteral("ATENÇÃO");
    auto espera = [&](const QString &texto) { Untfuncoes::Mensagem(titulo, texto, false, false); };
    QString capturado;
    for (;;) {
        espera(QStringLiteral("Solicitando informação ao Consumidor..."));
        QString digitos;
        if (!PinPad::SolicitarCPF(digitos))
            break;
        if (!ValidarDocIdentificacao(digitos, 1)) {
            aviso(QStringLiteral("CPF inválido."));
            continue;
        }
        const QString cpf = AplicarMascara(QStringLiteral("###.###.###-##"), digitos);
        if (!dedicado) { // the SiTef client confirms on the PIN pad itself
            capturado = cpf;
            break;
        }
        espera(QStringLiteral("Solicitando confirmação ao Consumidor..."));
        // The CPF as written has 14 characters; padded to 16, the question starts at the 17th. An
        // answer that is neither Sim nor Falha goes round the loop and asks the consumer for a new
        // number.
        const PinPad::Resposta r = PinPad::Confirmar(cpf.leftJustified(16, QLatin1Char(' ')) + QStringLiteral("CONFIRMA?"));
        if (r == PinPad::Resposta::Sim) {
            capturado = cpf;
            break;
        }
        if (r == PinPad::Resposta::Falha)
            break;
    }
    Untfuncoes::Mensagem(titulo, QString(), false, false, false); // closes the wait box
    MDInput(md).DesbloquearTecladoMouse();
    return capturado;
}

bool EmailValido(const QString &email)
{
    const QString e = email.trimmed();
    if (e.size() < 8 || e.count(QLatin1Char('@')) != 1 || !e.contains(QLatin1Char('.')))
        return false;
    const QString pontas = QStringLiteral(".@");
    if (pontas.contains(e.front()) || pontas.contains(e.back()) || e.front().isDigit())
        return false;
    if (e.contains(QLatin1String(".@")) || e.contains(QLatin1String("@.")))
        return false;
    static const QString proibidos = QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:\u2044\\|#$%&§!()][{}<>˜ˆ´ªº+¹²³");
    for (QChar c : e)
        if (proibidos.contains(c))
            return false;
    return true;
}

} // namespace IdentificacaoCliente
