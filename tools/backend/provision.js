// Waits until a Parse Server answers /health, then creates the game's classes
// with the master key (the REST key alone may not create classes).
// Usage: node provision.js SERVER_URL APP_ID MASTER_KEY TIMEOUT_SECONDS
'use strict';

const [serverUrl, appId, masterKey, timeoutText] = process.argv.slice(2);
const deadline = Date.now() + Number(timeoutText || 30) * 1000;

async function healthy() {
  try {
    const res = await fetch(serverUrl + 'health');
    return res.ok;
  } catch (e) {
    return false;
  }
}

async function createClass(name) {
  const res = await fetch(serverUrl + 'schemas/' + name, {
    method: 'POST',
    headers: {
      'X-Parse-Application-Id': appId,
      'X-Parse-Master-Key': masterKey,
      'Content-Type': 'application/json',
    },
    body: JSON.stringify({ className: name }),
  });
  // 400 with code 103 means the class is already there.
  if (!res.ok && res.status !== 400) {
    throw new Error('creating ' + name + ': HTTP ' + res.status + ' ' + (await res.text()));
  }
}

(async () => {
  while (!(await healthy())) {
    if (Date.now() > deadline) {
      console.error('provision: ' + serverUrl + ' not healthy in time');
      process.exit(1);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  for (const name of ['RemoteSettings', 'UserData']) {
    await createClass(name);
  }
})().catch((e) => {
  console.error('provision: ' + e.message);
  process.exit(1);
});
