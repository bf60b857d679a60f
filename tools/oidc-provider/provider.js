// A local OpenID provider for the end-to-end tests and the partner demo: one
// native client (public, PKCE with S256 required, a private-use URI scheme
// redirect), the authorization endpoint at the web-authorization path, a
// token endpoint, and a login and consent page for one fixed test user.
//
// Serves HTTPS on 127.0.0.1 only, with the certificate it is given: the
// SDK's secure web module loads nothing in clear text. Prints one line,
// "listening https://127.0.0.1:PORT", once it accepts connections, and stops
// on SIGTERM, SIGINT or when its standard input closes, so that whoever
// started it never leaves it running. Run with --help for the options.
import crypto from 'node:crypto';
import fs from 'node:fs';
import https from 'node:https';
import { parseArgs } from 'node:util';

import Provider from 'oidc-provider';
import MemoryAdapter from 'oidc-provider/lib/adapters/memory_adapter.js';

// The library's own in-memory store, which is what a provider that lives for
// one test or one demo wants; a subclass, so the library does not warn that
// it is in use.
class InMemoryAdapter extends MemoryAdapter {}

const TEST_USER = { login: 'demo', password: 'demo', accountId: 'demo-user', name: 'Demo User' };

const USAGE = `usage: node provider.js --tls-certificate FILE --tls-key FILE [options]
  --tls-certificate FILE    PEM: the certificate for 127.0.0.1, then its intermediates
  --tls-key FILE            PEM: its private key
  --port N                  loopback port; 0 (the default) picks a free one
  --client-id ID            the native client's id (default "partner-demo")
  --redirect-uri URI        its redirect URI (default "org.morvik.partnerdemo://oidc-callback")
  --authorization-path P    path of the authorization endpoint
                            (default "/DravoFront/oidc/zuderuzuro_id/authorize.do")
The token endpoint is at "/token".
The test user signs in with login "${TEST_USER.login}" and password "${TEST_USER.password}".`;

function readOptions() {
  const { values } = parseArgs({
    options: {
      'tls-certificate': { type: 'string' },
      'tls-key': { type: 'string' },
      port: { type: 'string', default: '0' },
      'client-id': { type: 'string', default: 'partner-demo' },
      'redirect-uri': { type: 'string', default: 'org.morvik.partnerdemo://oidc-callback' },
      'authorization-path': { type: 'string', default: '/DravoFront/oidc/zuderuzuro_id/authorize.do' },
      help: { type: 'boolean', default: false },
    },
  });
  if (values.help) {
    process.stdout.write(`${USAGE}\n`);
    process.exit(0);
  }
  const port = Number(values.port);
  if (!/^[0-9]+$/.test(values.port) || port > 65535) {
    throw new Error(`--port must be a number from 0 to 65535, not "${values.port}"`);
  }
  if (!values['authorization-path'].startsWith('/')) {
    throw new Error('--authorization-path must start with "/"');
  }
  if (!values['tls-certificate'] || !values['tls-key']) {
    throw new Error('--tls-certificate and --tls-key are required: the provider serves HTTPS only');
  }
  return {
    tls: { cert: fs.readFileSync(values['tls-certificate']), key: fs.readFileSync(values['tls-key']) },
    port,
    clientId: values['client-id'],
    redirectUri: values['redirect-uri'],
    authorizationPath: values['authorization-path'],
  };
}

function signingKey() {
  const { privateKey } = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
  return { ...privateKey.export({ format: 'jwk' }), kid: 'local', use: 'sig', alg: 'RS256' };
}

function makeProvider(issuer, options) {
  return new Provider(issuer, {
    clients: [{
      client_id: options.clientId,
      application_type: 'native',
      token_endpoint_auth_method: 'none',
      redirect_uris: [options.redirectUri],
      grant_types: ['authorization_code'],
      response_types: ['code'],
    }],
    pkce: { methods: ['S256'], required: () => true },
    routes: { authorization: options.authorizationPath, token: '/token' },
    scopes: ['openid', 'profile'],
    claims: { openid: ['sub'], profile: ['name'] },
    features: { devInteractions: { enabled: false } },
    interactions: { url: (ctx, interaction) => `/interaction/${interaction.uid}` },
    adapter: InMemoryAdapter,
    findAccount: (ctx, sub) => (sub === TEST_USER.accountId
      ? { accountId: sub, claims: () => ({ sub, name: TEST_USER.name }) }
      : undefined),
    jwks: { keys: [signingKey()] },
    cookies: { keys: [crypto.randomBytes(32).toString('base64url')] },
    // Lifetimes stated so that the library does not warn about its defaults.
    ttl: {
      AccessToken: 3600,
      AuthorizationCode: 600,
      Grant: 3600,
      IdToken: 3600,
      Interaction: 600,
      Session: 3600,
    },
  });
}

function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

// The stand's look, as the SDK's own screens have it: white cards on a light
// grey ground, near-black text, the green of its buttons.
const STYLE = `
body { margin: 0; padding: 24px 16px; background-color: #f2f3f5; color: #080808;
  font-family: "QVSans Text", sans-serif; font-size: 15px; }
.card { margin: 0; padding: 24px 20px; background-color: #ffffff; border-radius: 16px; }
.brand { margin: 0; color: #21a038; font-size: 13px; font-weight: bold; letter-spacing: 1px; }
h1 { margin: 8px 0 20px 0; font-size: 26px; font-weight: bold; }
p { margin: 0 0 16px 0; color: #404040; }
.error { padding: 10px 12px; border-radius: 10px; background-color: #fdecea; color: #c62828; }
label { display: block; margin: 0 0 16px 0; padding: 0 24px 0 0; color: #767676; font-size: 13px; }
label span { display: block; margin: 0 0 6px 0; }
input { display: block; width: 100%; height: 24px; margin: 0; padding: 10px 12px; border: 1px solid #d0d3d8;
  border-radius: 10px; background-color: #f7f8fa; color: #080808; font-size: 17px; }
button { display: block; width: 100%; margin: 24px 0 0 0; padding: 14px 0; border: none; border-radius: 12px;
  background-color: #21a038; color: #ffffff; font-size: 17px; line-height: 22px; font-weight: bold; }
.hint { margin: 16px 0 0 0; color: #767676; font-size: 13px; text-align: center; }
`;

function page(title, body) {
  return `<!DOCTYPE html>\n<html><head><meta charset="utf-8">`
    + '<meta name="viewport" content="width=device-width, initial-scale=1">'
    + `<title>${escapeHtml(title)}</title><style>${STYLE}</style></head>`
    + `<body><div class="card"><p class="brand">MORVIK ID</p><h1>${escapeHtml(title)}</h1>${body}</div>`
    + '</body></html>\n';
}

function loginPage(uid, error) {
  return page('Sign in', `${error ? `<p class="error">${escapeHtml(error)}</p>` : ''}
<form method="post" action="/interaction/${escapeHtml(uid)}/login">
<label><span>Login</span><input type="text" name="login" autocomplete="username" placeholder="Your login"></label>
<label><span>Password</span><input type="password" name="password" autocomplete="current-password" placeholder="Your password"></label>
<button type="submit">Sign in</button>
</form>
<p class="hint">The test user signs in as ${escapeHtml(TEST_USER.login)}.</p>`);
}

function consentPage(uid, clientId, scopes) {
  return page('Allow access', `<p>${escapeHtml(clientId)} asks for: ${escapeHtml(scopes.join(' '))}</p>
<form method="post" action="/interaction/${escapeHtml(uid)}/confirm">
<input type="hidden" name="decision" value="allow">
<button type="submit">Allow</button>
</form>`);
}

function send(res, status, html) {
  res.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' });
  res.end(html);
}

const MAX_FORM_BYTES = 16 * 1024;

async function readForm(req) {
  let body = '';
  for await (const chunk of req) {
    body += chunk;
    if (body.length > MAX_FORM_BYTES) {
      throw new Error('form too large');
    }
  }
  return new URLSearchParams(body);
}

// The login and consent steps the provider sends the browser to.
async function handleInteraction(provider, req, res, step) {
  const details = await provider.interactionDetails(req, res);
  const { uid, prompt, params } = details;

  if (req.method === 'GET' && step === undefined) {
    if (prompt.name === 'login') {
      send(res, 200, loginPage(uid));
    } else {
      send(res, 200, consentPage(uid, params.client_id, [...(prompt.details.missingOIDCScope ?? [])]));
    }
    return;
  }
  if (req.method !== 'POST') {
    send(res, 405, page('Method not allowed', ''));
    return;
  }
  const form = await readForm(req);

  if (step === 'login' && prompt.name === 'login') {
    if (form.get('login') !== TEST_USER.login || form.get('password') !== TEST_USER.password) {
      send(res, 200, loginPage(uid, 'Wrong login or password.'));
      return;
    }
    await provider.interactionFinished(req, res, { login: { accountId: TEST_USER.accountId } },
      { mergeWithLastSubmission: false });
    return;
  }
  if (step === 'confirm' && prompt.name === 'consent') {
    if (form.get('decision') !== 'allow') {
      await provider.interactionFinished(req, res,
        { error: 'access_denied', error_description: 'The user declined.' },
        { mergeWithLastSubmission: false });
      return;
    }
    const grant = details.grantId
      ? await provider.Grant.find(details.grantId)
      : new provider.Grant({ accountId: details.session.accountId, clientId: params.client_id });
    const { missingOIDCScope, missingOIDCClaims } = prompt.details;
    if (missingOIDCScope) {
      grant.addOIDCScope(missingOIDCScope.join(' '));
    }
    if (missingOIDCClaims) {
      grant.addOIDCClaims(missingOIDCClaims);
    }
    const grantId = await grant.save();
    await provider.interactionFinished(req, res, { consent: { grantId } }, { mergeWithLastSubmission: true });
    return;
  }
  send(res, 400, page('This step does not fit the sign-in in progress', ''));
}

function routeOf(url) {
  const match = /^\/interaction\/([^/?]+)(?:\/(login|confirm))?(?:\?.*)?$/.exec(url);
  return match ? { step: match[2] } : undefined;
}

function listen(server, port) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server.address().port));
  });
}

async function main() {
  const options = readOptions();
  let provider;
  let providerHandler;
  const server = https.createServer(options.tls, (req, res) => {
    if (!providerHandler) {
      send(res, 503, page('Starting', ''));
      return;
    }
    const interaction = routeOf(req.url);
    if (!interaction) {
      providerHandler(req, res);
      return;
    }
    handleInteraction(provider, req, res, interaction.step).catch((error) => {
      if (!res.headersSent) {
        send(res, 400, page('Sign-in failed', `<p>${escapeHtml(error.message)}</p>`));
      } else {
        res.destroy();
      }
    });
  });
  const port = await listen(server, options.port);
  const issuer = `https://127.0.0.1:${port}`;
  provider = makeProvider(issuer, options);
  providerHandler = provider.callback();
  // The library checks a client's settings only when the client is first
  // looked up: look it up now, so that a bad redirect URI stops the start.
  await provider.Client.find(options.clientId);

  const stop = () => process.exit(0);
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  process.stdin.on('end', stop);
  process.stdin.on('close', stop);
  process.stdin.resume();

  process.stdout.write(`listening ${issuer}\n`);
}

main().catch((error) => {
  const detail = error.error_description ? ` (${error.error_description})` : '';
  process.stderr.write(`oidc-provider: ${error.message}${detail}\n`);
  process.exit(2);
});
