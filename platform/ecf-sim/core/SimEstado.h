// State of the simulated fiscal printer: what a real printer keeps in its working memory and in
// its fiscal memory. It is saved to a file after every accepted command.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QJsonObject;

namespace ecfsim {

constexpr int kMaxAliquotas = 16;
constexpr int kMaxFormas = 20;
constexpr int kMaxTotalizadores = 30; // non-fiscal totalisers and management reports alike

// Tax group of an item: a programmed rate (0..15) or one of the untaxed groups.
enum Grupo : int { GrupoSubstituicao = -1, GrupoIsento = -2, GrupoNaoIncidencia = -3 };

enum class Documento { Nenhum, Cupom, Recebimento, Vinculado, Gerencial };
enum class Fase { Vendendo, Totalizado, Pago };

struct Aliquota {
    bool iss = false;
    int valor = 0; // hundredths of a percent: 1800 is 18.00%
};

struct Forma {
    QString nome;
    bool tef = false;
};

struct Item {
    int numero = 0;
    QString codigo, descricao, aliquota, unidade;
    int grupo = GrupoIsento;
    qint64 quantidade = 0; // thousandths
    qint64 preco = 0;      // thousandths
    qint64 bruto = 0, acrescimo = 0, desconto = 0; // cents
    bool cancelado = false;
    qint64 liquido() const { return bruto + acrescimo - desconto; }
};

struct Pagamento {
    QString forma;
    qint64 valor = 0;
    qint64 vinculado = 0; // part already bound to credit/debit receipts
};

// A fiscal coupon, or a non-fiscal receipt (whose items are totaliser entries).
struct Cupom {
    int coo = 0, ccf = 0;
    Fase fase = Fase::Vendendo;
    QList<Item> itens;
    qint64 acrescimo = 0, desconto = 0; // on the subtotal
    QList<Pagamento> pagamentos;
    QString cpf, nome, endereco;
    bool cancelado = false;
    qint64 subtotalItens() const;
    qint64 total() const { return subtotalItens() + acrescimo - desconto; }
    qint64 pago() const;
    qint64 troco() const { const qint64 t = pago() - total(); return t > 0 ? t : 0; }
};

// Day totals, zeroed by each Z reduction.
struct Totais {
    qint64 vendaBruta = 0;
    qint64 cancelIcms = 0, cancelIss = 0, descIcms = 0, descIss = 0, acresIcms = 0, acresIss = 0;
    QList<qint64> porAliquota = QList<qint64>(kMaxAliquotas, 0);
    qint64 substituicao = 0, isencao = 0, naoIncidencia = 0;
    qint64 sangria = 0, suprimento = 0, troco = 0;
    QList<qint64> naoFiscal = QList<qint64>(kMaxTotalizadores, 0);
    QList<qint64> porForma = QList<qint64>(kMaxFormas, 0);
    qint64 cancelNaoFiscal = 0;
    int cuponsCancelados = 0, naoFiscaisCancelados = 0;
    int cooInicial = 0;
    qint64 gtInicial = 0;
    qint64 entradasNaoFiscais() const; // supplies and non-fiscal receipts
};

// One record of the fiscal memory: a Z reduction.
struct Reducao {
    int crz = 0, cro = 0, coo = 0, gnf = 0, ccf = 0, grg = 0, cdc = 0;
    QDate movimento;
    QDateTime emissao;
    qint64 gt = 0;
    Totais totais;
    QList<Aliquota> aliquotas;
};

struct Identidade {
    QString serie = QStringLiteral("BE0000000SIM00000001");
    QString firmware = QStringLiteral("010300");
    QString cnpj = QStringLiteral("11.222.333/0001-81");
    QString ie = QStringLiteral("110.042.490.114");
    QString im = QStringLiteral("1234567");
    QString razao = QStringLiteral("RESTAURANTE SIMULADO LTDA");
    QString fantasia = QStringLiteral("MENDRO SIMULADOR");
    QString endereco = QStringLiteral("RUA DAS IMPRESSORAS, 100 - CENTRO");
    int ecf = 1, usuario = 1;
    QDateTime gravacaoUsuario, gravacaoSoftwareBasico;
    QString letraMF = QStringLiteral(" ");
};

struct Estado {
    Identidade id;
    int coo = 0, ccf = 0, gnf = 0, grg = 0, cdc = 0, crz = 0, cro = 1;
    qint64 gt = 0;
    QDate movimento;          // movement date of the open fiscal day; null when none is open
    Totais dia;
    QList<Aliquota> aliquotas;
    QList<Forma> formas;
    QStringList totalizadores = QStringList(kMaxTotalizadores); // non-fiscal, index 1..30
    QStringList relatorios = QStringList(kMaxTotalizadores);    // management reports, 1..30
    QList<int> cer = QList<int>(kMaxTotalizadores, 0);
    bool arredonda = false, horarioVerao = false, descontoIssqn = false;

    Documento aberto = Documento::Nenhum;
    Cupom cupom;        // the open coupon or receipt, else the last coupon
    bool ultimoCupomCancelavel = false; // nothing but bound receipts since the last coupon
    bool ultimoVinculadoEstornavel = false;
    qint64 valorUltimoVinculado = 0;
    QString formaUltimoVinculado;
    bool ultimoRecebimentoCancelavel = false;
    Cupom ultimoRecebimento;

    int statusFalha = 0; // last command's failure (Falha), for the status query
    QList<Reducao> memoriaFiscal;
    // The restaurant printer's table memory: the items registered on each table (by its number)
    // until the table's coupon takes them.
    QMap<int, QList<Item>> mesas;

    Estado();
    void novoDia(const QDate &data);
    QJsonObject paraJson() const;
    static Estado deJson(const QJsonObject &o);
};

} // namespace ecfsim
