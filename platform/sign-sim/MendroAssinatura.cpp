// Stand-in for the signing library of the legal fiscal files.
//
// The key pair is an RSA 1024-bit pair in hexadecimal, 256 digits each: the public key is the
// modulus n (public exponent 65537), the private key the private exponent d. The EAD line is
// "EAD" followed by the 256 hexadecimal digits of the signature (PKCS#1 v1.5 over the MD5 of every
// byte of the file before the line), appended as the file's last line.
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kDigitos = 256;  // hexadecimal digits of a key and of a signature
constexpr int kBytes = kDigitos / 2;

struct LiberaBN { void operator()(BIGNUM *b) const { BN_clear_free(b); } };
struct LiberaCtx { void operator()(BN_CTX *c) const { BN_CTX_free(c); } };
using Bn = std::unique_ptr<BIGNUM, LiberaBN>;

// UTF-16 (the program's texts) to UTF-8 (file names on this system).
std::string utf16ParaTexto(const char16_t *s)
{
    std::string r;
    if (!s)
        return r;
    for (; *s; ++s) {
        char32_t c = *s;
        if (c >= 0xd800 && c < 0xdc00 && s[1] >= 0xdc00 && s[1] < 0xe000) {
            c = 0x10000 + ((c - 0xd800) << 10) + (s[1] - 0xdc00);
            ++s;
        }
        if (c < 0x80) {
            r.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            r.push_back(static_cast<char>(0xc0 | (c >> 6)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else if (c < 0x10000) {
            r.push_back(static_cast<char>(0xe0 | (c >> 12)));
            r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        } else {
            r.push_back(static_cast<char>(0xf0 | (c >> 18)));
            r.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            r.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            r.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return r;
}

bool hexValido(const std::string &h)
{
    if (h.size() != static_cast<size_t>(kDigitos))
        return false;
    for (char c : h)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

Bn deHex(const std::string &h)
{
    BIGNUM *b = nullptr;
    if (!hexValido(h) || BN_hex2bn(&b, h.c_str()) == 0)
        return Bn();
    return Bn(b);
}

bool lerArquivo(const std::string &nome, std::string &conteudo)
{
    std::ifstream f(nome, std::ios::binary);
    if (!f)
        return false;
    std::ostringstream o;
    o << f.rdbuf();
    conteudo = o.str();
    return !f.bad();
}

// The PKCS#1 v1.5 block of an MD5 digest, as big a number as the modulus.
Bn blocoAssinatura(const std::string &dados)
{
    unsigned char md5[16];
    unsigned int tam = 0;
    if (!EVP_Digest(dados.data(), dados.size(), md5, &tam, EVP_md5(), nullptr) || tam != sizeof md5)
        return Bn();
    static const unsigned char kInfoMd5[] = {0x30, 0x20, 0x30, 0x0c, 0x06, 0x08, 0x2a, 0x86, 0x48,
                                             0x86, 0xf7, 0x0d, 0x02, 0x05, 0x05, 0x00, 0x04, 0x10};
    unsigned char bloco[kBytes];
    const size_t t = sizeof kInfoMd5 + sizeof md5;
    bloco[0] = 0x00;
    bloco[1] = 0x01;
    std::memset(bloco + 2, 0xff, kBytes - 3 - t);
    bloco[kBytes - t - 1] = 0x00;
    std::memcpy(bloco + kBytes - t, kInfoMd5, sizeof kInfoMd5);
    std::memcpy(bloco + kBytes - sizeof md5, md5, sizeof md5);
    return Bn(BN_bin2bn(bloco, kBytes, nullptr));
}

std::string emHex(const BIGNUM *b)
{
    char *h = BN_bn2hex(b);
    if (!h)
        return {};
    std::string r(h);
    OPENSSL_free(h);
    if (r.size() < static_cast<size_t>(kDigitos))
        r.insert(0, kDigitos - r.size(), '0');
    return r;
}

// m^e mod n, or an empty number.
Bn potencia(const BIGNUM *m, const BIGNUM *e, const BIGNUM *n)
{
    std::unique_ptr<BN_CTX, LiberaCtx> ctx(BN_CTX_new());
    Bn r(BN_new());
    if (!ctx || !r || BN_is_zero(n) || !BN_mod_exp(r.get(), m, e, n, ctx.get()))
        return Bn();
    return r;
}

std::string assinar(const std::string &dados, const BIGNUM *n, const BIGNUM *d)
{
    Bn m = blocoAssinatura(dados);
    if (!m || BN_cmp(m.get(), n) >= 0)
        return {};
    Bn s = potencia(m.get(), d, n);
    return s ? emHex(s.get()) : std::string();
}

// Where the EAD line begins: the last line of the file that starts with "EAD"; npos if none.
size_t inicioEAD(const std::string &c)
{
    size_t fim = c.size();
    while (fim > 0 && (c[fim - 1] == '\n' || c[fim - 1] == '\r'))
        --fim;
    const size_t quebra = c.rfind('\n', fim == 0 ? 0 : fim - 1);
    const size_t ini = quebra == std::string::npos ? 0 : quebra + 1;
    return c.compare(ini, 3, "EAD") == 0 ? ini : std::string::npos;
}

} // namespace

// Writes a new key pair, 256 hexadecimal digits each, into the two buffers (at least 257
// characters, zero-terminated). Non-zero on success.
EXPORTA int genkkey(char16_t *publica, char16_t *privada)
{
    if (!publica || !privada)
        return 0;
    EVP_PKEY *chave = EVP_RSA_gen(kBytes * 8);
    if (!chave)
        return 0;
    BIGNUM *n = nullptr;
    BIGNUM *d = nullptr;
    const bool ok = EVP_PKEY_get_bn_param(chave, OSSL_PKEY_PARAM_RSA_N, &n)
        && EVP_PKEY_get_bn_param(chave, OSSL_PKEY_PARAM_RSA_D, &d);
    EVP_PKEY_free(chave);
    Bn bn(n), bd(d);
    if (!ok)
        return 0;
    const std::string hn = emHex(n), hd = emHex(d);
    if (hn.size() != static_cast<size_t>(kDigitos) || hd.size() != static_cast<size_t>(kDigitos))
        return 0;
    for (int i = 0; i < kDigitos; ++i) {
        publica[i] = static_cast<char16_t>(hn[i]);
        privada[i] = static_cast<char16_t>(hd[i]);
    }
    publica[kDigitos] = privada[kDigitos] = 0;
    return 1;
}

// Appends the EAD line to the file. The signature's digits also go to the output buffer (room for
// 256 characters, zero-terminated within it). Non-zero on success; the file is untouched on failure.
EXPORTA int generateEAD(const char *arquivo, const char *publica, const char *privada, char *saida, int)
{
    if (!arquivo || !publica || !privada)
        return 0;
    Bn n = deHex(publica), d = deHex(privada);
    std::string conteudo;
    if (!n || !d || !lerArquivo(arquivo, conteudo))
        return 0;
    // A last line without its end gets one, so the EAD stands on a line of its own.
    std::string antes = conteudo;
    if (!antes.empty() && antes.back() != '\n')
        antes += "\r\n";
    const std::string assinatura = assinar(antes, n.get(), d.get());
    if (assinatura.empty())
        return 0;
    std::ofstream f(arquivo, std::ios::binary | std::ios::app);
    if (!f)
        return 0;
    f << antes.substr(conteudo.size()) << "EAD" << assinatura << "\r\n";
    f.close();
    if (!f)
        return 0;
    if (saida) {
        std::memcpy(saida, assinatura.data(), kDigitos - 1);
        saida[kDigitos - 1] = 0;
    }
    return 1;
}

// 1 when the file's last line is an EAD that the key pair's public key confirms over the bytes
// before it; 0 when it is not; -1 when the file or the keys cannot be read.
EXPORTA int validateFile(const char16_t *arquivo, const char16_t *publica, const char16_t *)
{
    Bn n = deHex(utf16ParaTexto(publica));
    std::string conteudo;
    if (!n || !lerArquivo(utf16ParaTexto(arquivo), conteudo))
        return -1;
    const size_t ini = inicioEAD(conteudo);
    if (ini == std::string::npos)
        return 0;
    std::string linha = conteudo.substr(ini + 3);
    while (!linha.empty() && (linha.back() == '\n' || linha.back() == '\r' || linha.back() == ' '))
        linha.pop_back();
    Bn s = deHex(linha);
    Bn m = blocoAssinatura(conteudo.substr(0, ini));
    if (!s || !m)
        return 0;
    Bn e(BN_new());
    if (!e || !BN_set_word(e.get(), RSA_F4))
        return -1;
    Bn r = potencia(s.get(), e.get(), n.get());
    return r && BN_cmp(r.get(), m.get()) == 0 ? 1 : 0;
}
