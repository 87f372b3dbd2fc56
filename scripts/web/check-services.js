// The hosted services of the web build, through the browser's HTTP: a page configured by the site's
// PlatformServices.json registers its installation, fetches the remote configuration and plays the branch
// it names, and uploads analytics; the page as built configures nothing, says so once and sends nothing;
// a page whose services are down keeps its defaults and says why. The console shows no error.
//   node check-services.js WEB_FOLDER
// The page and a mock of the three services are served on loopback, on ports of their own (new ones for
// each page, so that each starts with an empty data folder). puppeteer-core is found through NODE_PATH.
const puppeteer = require('puppeteer-core');
const http = require('node:http');
const { readFile } = require('node:fs/promises');
const path = require('node:path');

const [folder] = process.argv.slice(2);
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const project = 'korvane-web-check';
const apiKey = 'web-check-key';
const authToken = 'web-check-auth-token';
const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
};
let failed = false;

function fail(message) {
  console.error(`check-services: FAIL: ${message}`);
  failed = true;
}

function readBody(request) {
  return new Promise((resolve) => {
    const parts = [];
    request.on('data', (part) => parts.push(part));
    request.on('end', () => resolve(Buffer.concat(parts).toString('utf8')));
  });
}

function answerJson(response, status, value, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'application/json', ...headers });
  response.end(JSON.stringify(value));
}

// The services as their clients expect them, or all of them down for a while; every request is recorded.
async function mockService(request, response, seen, down) {
  const body = await readBody(request);
  const url = new URL(request.url, 'http://loopback');
  const { method, headers } = request;
  seen.push({ method, path: url.pathname, query: url.searchParams, headers, body });
  if (down) {
    return answerJson(response, 503, { error: { code: 503, message: 'The service is down for the check.' } });
  }
  const installations = `/mock/installations/v1/projects/${project}/installations`;
  if (request.method === 'POST' && url.pathname === installations) {
    const fid = JSON.parse(body).fid;
    return answerJson(response, 200, {
      name: `projects/${project}/installations/${fid}`,
      fid,
      refreshToken: 'web-check-refresh-token',
      authToken: { token: authToken, expiresIn: '604800s' },
    });
  }
  const fetchPath = `/mock/remote-config/v1/projects/${project}/namespaces/firebase:fetch`;
  if (request.method === 'POST' && url.pathname === fetchPath) {
    return answerJson(
      response,
      200,
      { state: 'UPDATE', entries: { korvane_complexity: 'BranchB' }, templateVersion: '7' },
      { ETag: '"web-check-1"' },
    );
  }
  if (request.method === 'POST' && url.pathname === '/mock/analytics/mp/collect') {
    response.writeHead(204);
    return response.end();
  }
  answerJson(response, 404, { error: { code: 404, message: 'no such mock' } });
}

// The services are on another origin than the page, as they are for a real site: the mock answers the
// browser's preflight and lets the page read the headers the clients use.
const cors = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET, POST',
  'Access-Control-Allow-Headers': 'Content-Type, x-goog-api-key, Authorization, If-None-Match',
  'Access-Control-Expose-Headers': 'ETag, Retry-After',
};

async function listen(handler) {
  const server = http.createServer(handler);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

// Serves the built page and, beside it, the mock; with `services`, the site's PlatformServices.json
// points at the mock.
async function serve(services, down = false) {
  const seen = [];
  const mock = await listen((request, response) => {
    for (const [name, value] of Object.entries(cors)) response.setHeader(name, value);
    if (request.method === 'OPTIONS') {
      response.writeHead(204);
      return response.end();
    }
    mockService(request, response, seen, down);
  });
  const page = await listen(async (request, response) => {
    const url = new URL(request.url, 'http://loopback');
    if (services && url.pathname === '/PlatformServices.json') {
      return answerJson(response, 200, services(mock.address().port));
    }
    const file = path.join(folder, path.normalize(url.pathname === '/' ? '/index.html' : url.pathname));
    try {
      const content = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(content);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  const close = () => {
    page.close();
    mock.close();
  };
  const base = `http://127.0.0.1:${page.address().port}`;
  return { close, seen, base, mockBase: `http://127.0.0.1:${mock.address().port}` };
}

function configured(port) {
  const mock = `http://127.0.0.1:${port}/mock`;
  return {
    firebase: {
      projectId: project,
      appId: '1:240811:web:5e1f',
      apiKey,
      installationsEndpoint: `${mock}/installations`,
      remoteConfigEndpoint: `${mock}/remote-config`,
    },
    analytics: { measurementId: 'G-WEBCHECK1', apiSecret: 'web-check-secret', endpoint: `${mock}/analytics` },
  };
}

// Opens the page and gathers its console until `done` holds for the lines or `seconds` have passed.
async function play(browser, { base, mockBase }, label, done, seconds, inspect = async () => {}) {
  const page = await browser.newPage();
  await page.bringToFront();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile' });
  const lines = [];
  const errors = [];
  // Everything the page asks for is on loopback: the shipped file sends nothing elsewhere.
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(`${base}/`) && !url.startsWith(`${mockBase}/`)) {
      errors.push(`a request left loopback: ${url}`);
    }
  });
  page.on('console', (message) => {
    lines.push(message.text());
    // The browser's own line for each answer that is an error status is no fault of the page.
    const browsers = /^Failed to load resource: the server responded with a status of/.test(message.text());
    if (message.type() === 'error' && !browsers) errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${base}/?log=1`);
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline && !done(lines)) await new Promise((resolve) => setTimeout(resolve, 250));
  // How long the game stood still for each request to the services.
  const waits = await page.evaluate(() =>
    performance
      .getEntriesByType('resource')
      .filter((entry) => entry.name.includes('/mock/'))
      .map((entry) => entry.duration),
  );
  if (waits.length > 0) {
    console.log(`check-services: ${label}: requests took ${waits.map((ms) => ms.toFixed(1)).join(', ')} ms`);
  }
  await inspect(page);
  await page.close();
  for (const error of errors) fail(`${label}: console error: ${error}`);
  return lines;
}

async function checkConfigured(browser) {
  const { close, seen, base, mockBase } = await serve(configured);
  try {
    const uploaded = () => seen.some((request) => request.path === '/mock/analytics/mp/collect');
    // The answer's ETag, which the page may read only as the service exposes it, is kept for the next fetch.
    let kept = null;
    const keep = async (page) => {
      kept = await page.evaluate(() => {
        try {
          return JSON.parse(FS.readFile('/data/RemoteConfig.json', { encoding: 'utf8' }));
        } catch (error) {
          return String(error);
        }
      });
    };
    const settled = (all) => uploaded() && all.some((l) => /EnableAB complexity/.test(l));
    const lines = await play(browser, { base, mockBase }, 'configured', settled, 90, keep);
    if (!kept || !kept.fetched || kept.fetched.etag !== '"web-check-1"') {
      fail(`configured: the kept remote configuration has not the answer's ETag: ${JSON.stringify(kept)}`);
    }
    const registration = seen.find((request) => request.path.endsWith('/installations'));
    if (!registration) fail('configured: no installation was registered');
    else if (registration.headers['x-goog-api-key'] !== apiKey) {
      fail('configured: the registration did not carry the API key');
    }
    const configFetch = seen.find((request) => request.path.endsWith('firebase:fetch'));
    if (!configFetch) fail('configured: the remote configuration was not fetched');
    else if (JSON.parse(configFetch.body).appInstanceIdToken !== authToken) {
      fail('configured: the fetch did not carry the installation\'s auth token');
    }
    const branch = lines.find((line) => /EnableAB complexity/.test(line));
    if (!branch || !/BranchB$/.test(branch)) {
      fail(`configured: the fetched branch is not in force: ${branch || 'no branch line'}`);
    }
    const batch = seen.find((request) => request.path === '/mock/analytics/mp/collect');
    if (!batch) fail('configured: no analytics batch arrived');
    else {
      const events = JSON.parse(batch.body).events || [];
      if (batch.query.get('measurement_id') !== 'G-WEBCHECK1' || events.length === 0) {
        fail(`configured: the analytics batch is not the configured stream's: ${batch.body.slice(0, 200)}`);
      }
      console.log(
        `check-services: configured: ${seen.length} requests; the first analytics batch held ${events.length} events`,
      );
    }
  } finally {
    close();
  }
}

async function checkUnconfigured(browser) {
  const { close, seen, base, mockBase } = await serve(null);
  try {
    // A little longer than the first line, so that a second one or a late request shows too.
    const linger = () => new Promise((resolve) => setTimeout(resolve, 3000));
    const settled = (all) => all.some((l) => /Remote configuration: /.test(l));
    const lines = await play(browser, { base, mockBase }, 'unconfigured', settled, 60, linger);
    const notAvailable = lines.filter((line) => /not available/.test(line));
    if (notAvailable.length !== 1) {
      fail(`unconfigured: ${notAvailable.length} "not available" lines: ${notAvailable.join(' | ')}`);
    } else {
      console.log(`check-services: unconfigured: ${notAvailable[0]}`);
    }
    if (seen.length > 0) fail(`unconfigured: ${seen.length} requests reached the services' mock`);
  } finally {
    close();
  }
}

// With every service down, the page keeps its defaults after one try each, says why, and plays on.
async function checkDown(browser) {
  const { close, seen, base, mockBase } = await serve(configured, true);
  try {
    const putOff = /Analytics: .*HTTP 503; trying again in/;
    const settled = (all) => all.some((l) => /EnableAB complexity/.test(l)) && all.some((l) => putOff.test(l));
    const lines = await play(browser, { base, mockBase }, 'down', settled, 90);
    const failure = lines.find((line) => /Remote configuration: the fetch failed: /.test(line));
    if (!failure || !/HTTP 503 \(The service is down for the check\.\); gave up after 1 attempt/.test(failure)) {
      fail(`down: the failed fetch is not reported as such: ${failure || 'no line'}`);
    }
    const branch = lines.find((line) => /EnableAB complexity/.test(line));
    if (!branch || !/Base$/.test(branch)) fail(`down: the default branch is not in force: ${branch || 'no line'}`);
    const registrations = seen.filter((request) => request.path.endsWith('/installations')).length;
    if (registrations !== 1) fail(`down: ${registrations} registrations, where one try was expected`);
    const upload = lines.find((line) => putOff.test(line));
    if (!upload) fail('down: the analytics upload is not put off for later');
    else console.log(`check-services: down: ${failure}; ${upload}`);
  } finally {
    close();
  }
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  try {
    await checkConfigured(browser);
    await checkUnconfigured(browser);
    await checkDown(browser);
  } finally {
    await browser.close();
  }
  process.exit(failed ? 1 : 0);
})();
