#pragma once
// The rules of the consumer identification, the Dotz card number and the consumer e-mail
// dialogs. The last confirmed identification stays in sDocumento, sNome and sEndereco.
#include <QString>

#include <vector>

struct tDadosDocIdentificacao;

namespace IdentificacaoCliente {

extern QString sDocumento;
extern QString sNome;
extern QString sEndereco;

// The document validator of the customer registry: code 1 CPF, 2 CNPJ, 3 either; any other
// code accepts. A CPF or CNPJ must pass its check digits.
[[nodiscard]] bool ValidarDocIdentificacao(const QString &numero, int codigoValidacao);

// The store's document kinds; CPF and CNPJ when the store lists none.
std::vector<tDadosDocIdentificacao> TiposDocumento();
// The kind shown when a dialog opens (an index of tipos): the kind passed (TipoDoc above 0) when
// listed, else the first kind whose mask is as long as the number passed, else the first.
int TipoInicial(const std::vector<tDadosDocIdentificacao> &tipos, int TipoDoc, const QString &sDoc);
// A line edit's input mask for a kind; empty for a kind without a mask (the CNPJ's first twelve
// places take letters too).
QString MascaraEntrada(const tDadosDocIdentificacao &tipo);
// A kind without a mask, on a terminal that issues NFC-e, takes these characters besides digits:
// letters, "(", ")", "+", "-", ".", "/", ":" and blanks.
[[nodiscard]] bool CaractereDocumentoLivre(QChar c);

// The document as its field shows it, checked by its kind: required and without a digit, a
// wrong count of digits and letters, failed check digits or, on an NFC-e terminal, the store's own CNPJ are
// refused with their messages. True with the trimmed document (empty without digits).
[[nodiscard]] bool ValidarDocumento(const tDadosDocIdentificacao &tipo, const QString &texto, bool obrigatorio, QString &documento);
// On a terminal that issues NFC-e a name that is given needs two characters; false after the message.
[[nodiscard]] bool ValidarNome(const QString &nome);

// The document as the field shows it, checked by its type; name and address as typed. True
// when accepted (the three unit variables are then set); false after the refusals' messages.
[[nodiscard]] bool Confirmar(const tDadosDocIdentificacao &tipo, const QString &documento, const QString &nome,
               const QString &endereco, bool obrigatorio);

// Applies a mask's digit positions ("###.###.###-##") to the digits of `texto`.
QString AplicarMascara(const QString &mascara, const QString &texto);

// Dotz number: empty (no digit) is accepted as empty; 11 or 14 characters must be a valid
// CPF/CNPJ; 16 are a card number. False after the message.
[[nodiscard]] bool ValidarNumeroDotz(const QString &texto, QString &numero);

// "Obter no PinPad" is offered: loyalty identification on a TEF terminal whose dedicated or
// SiTef client captures the loyalty CPF on the PIN pad.
[[nodiscard]] bool PinPadFidelidadeDisponivel();
// Asks the consumer for a CPF on the PIN pad until one is captured and accepted or the device
// gives up; the CPF as written ("000.000.000-00"), empty when none was captured.
QString CapturarCPFPinPad();

// The consumer e-mail rule.
[[nodiscard]] bool EmailValido(const QString &email);

} // namespace IdentificacaoCliente
