// The page's settings store (IndexedDB), written from a test before the game's page opens.
'use strict';

/// Puts `text` as the stored settings file of the origin of `url`, from a page of that origin;
/// `save`: the save number stored beside it (the page's storage.js numbers its saves).
async function storeSettings(page, url, text, save) {
  await page.goto(url + 'page.css');
  await page.evaluate((contents, save) => new Promise((resolve, reject) => {
    const open = indexedDB.open('zavrin', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('files');
    open.onsuccess = () => {
      const tx = open.result.transaction('files', 'readwrite');
      tx.objectStore('files').put(new TextEncoder().encode(contents), '/persist/settings.json');
      if (save !== undefined) tx.objectStore('files').put(save, '#save:/persist/settings.json');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
    open.onerror = () => reject(open.error);
  }), text, save);
}

/// The stored settings file of the page's origin, parsed ({} when there is none), read from
/// `page` (any page of the origin, the game's own too).
function storedSettings(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('zavrin', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('files');
    open.onsuccess = () => {
      const get = open.result.transaction('files').objectStore('files').get('/persist/settings.json');
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result)) : {});
      };
      get.onerror = () => reject(get.error);
    };
    open.onerror = () => reject(open.error);
  }));
}

module.exports = { storeSettings, storedSettings };
