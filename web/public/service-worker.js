// Shows a pushed message as a desktop notification.
self.addEventListener('push', (event) => {
  let data = {};
  try {
    data = event.data ? event.data.json() : {};
  } catch {
    // A message that is not JSON is still shown, as plain text.
    data = { message: event.data ? event.data.text() : '' };
  }
  const title = typeof data.title === 'string' && data.title ? data.title : 'TVH Admin';
  event.waitUntil(
    self.registration.showNotification(title, {
      body: typeof data.message === 'string' ? data.message : '',
      icon: './logo192.png',
    }),
  );
});
