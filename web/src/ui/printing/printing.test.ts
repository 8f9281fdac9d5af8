// @vitest-environment page
import { afterEach, expect, test, vi } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { codeSheetHtml, escapeHtml } from './codeSheetHtml';
import {
  printHtmlInHiddenFrame,
  REMOVE_AFTER_PRINT_MS,
  SETTLE_WITHOUT_IMAGES_MS,
} from './printHtmlInHiddenFrame';

const PIXEL = 'data:image/png;base64,iVBORw0KGgo=';

afterEach(() => {
  document.body.innerHTML = '';
});

function parse(html: string): Document {
  return new DOMParser().parseFromString(html, 'text/html');
}

test('the sheet escapes the title in the page title and the heading', () => {
  const title = 'Form <1> & "B"';
  const html = codeSheetHtml(title, ['Teachers: scan this.'], PIXEL);
  expect(html).toContain('<title>Form &lt;1&gt; &amp; &quot;B&quot;</title>');
  expect(html).toContain('<h1>Form &lt;1&gt; &amp; &quot;B&quot;</h1>');
  expect(html).not.toContain('<1>');
  const doc = parse(html);
  expect(doc.title).toBe(title);
  expect(doc.querySelector('h1')?.textContent).toBe(title);
  // Nothing of the title becomes markup of its own.
  expect(doc.body.querySelectorAll('*').length).toBe(3);
});

test('the sheet has one grey paragraph per line and the picture at 320 × 320', () => {
  const doc = parse(codeSheetHtml('Gate', ['First line', 'Second <line>'], PIXEL));
  const lines = [...doc.querySelectorAll('p')].map((p) => p.textContent);
  expect(lines).toEqual(['First line', 'Second <line>']);
  const style = doc.querySelector('style')?.textContent ?? '';
  expect(style).toMatch(/p\{[^}]*color:#555/);
  expect(style).toMatch(/body\{[^}]*padding:24px/);
  expect(style).toMatch(/font-family:sans-serif/);
  expect(style).toMatch(/text-align:center/);
  const img = doc.querySelector('img');
  expect(img?.getAttribute('src')).toBe(PIXEL);
  expect(img?.getAttribute('width')).toBe('320');
  expect(img?.getAttribute('height')).toBe('320');
  expect(style).toMatch(/img\{[^}]*width:320px;height:320px/);
});

test('a picture address cannot break out of its attribute', () => {
  const doc = parse(codeSheetHtml('T', [], 'x" onerror="alert(1)'));
  const img = doc.querySelector('img');
  expect(img?.getAttribute('onerror')).toBeNull();
  expect(img?.getAttribute('src')).toBe('x" onerror="alert(1)');
});

function frames() {
  return document.querySelectorAll('iframe');
}

test('a page without pictures prints after 200 ms and its frame stays a minute for a view that never reports the print over', async () => {
  const timers = new FakeTimers();
  const print = vi.fn();
  const done = printHtmlInHiddenFrame('<p>No pictures</p>', { timers, print });
  await timers.advance(0);
  expect(frames()).toHaveLength(1);
  const frame = frames()[0];
  expect(frame.width).toBe('1');
  expect(frame.height).toBe('1');
  expect(frame.contentDocument?.body.textContent).toBe('No pictures');
  expect(frame.dataset.printState).toBe('loading');
  await timers.advance(199);
  expect(print).not.toHaveBeenCalled();
  await timers.advance(1);
  expect(print).toHaveBeenCalledTimes(1);
  expect(print).toHaveBeenCalledWith(frame.contentWindow);
  expect(frame.dataset.printState).toBe('asked');
  await done;
  await timers.advance(REMOVE_AFTER_PRINT_MS - 1);
  expect(frames()).toHaveLength(1);
  await timers.advance(1);
  expect(frames()).toHaveLength(0);
});

test('the frame goes as soon as its print is over', async () => {
  const timers = new FakeTimers();
  const print = vi.fn();
  await Promise.all([
    printHtmlInHiddenFrame('<p>Card</p>', { timers, print }),
    timers.advance(SETTLE_WITHOUT_IMAGES_MS),
  ]);
  expect(print).toHaveBeenCalledTimes(1);
  const frame = frames()[0];
  frame.contentWindow?.dispatchEvent(new Event('afterprint'));
  expect(frame.isConnected).toBe(false);
  // The later fallback finds nothing left to remove.
  await timers.advance(REMOVE_AFTER_PRINT_MS);
  expect(frames()).toHaveLength(0);
});

/** Makes each print frame's document say it is still loading until its load event. */
function framesStillLoading() {
  const append = document.body.appendChild.bind(document.body);
  return vi.spyOn(document.body, 'appendChild').mockImplementation(<T extends Node>(node: T) => {
    append(node);
    const frameDoc = (node as unknown as HTMLIFrameElement).contentDocument!;
    let state: DocumentReadyState = 'interactive';
    Object.defineProperty(frameDoc, 'readyState', { get: () => state });
    frameDoc.defaultView?.addEventListener('load', () => (state = 'complete'), { capture: true });
    return node;
  });
}

// The web view defers a print asked while the frame still loads; the frame is printed only
// after its load event, whatever fixed wait the page asks for.
test.each([
  ['a page that settles on its own', undefined, SETTLE_WITHOUT_IMAGES_MS],
  ['a page with its own wait', 400, 400],
])('%s is printed only after the frame has loaded', async (_name, delayMs, settle) => {
  const timers = new FakeTimers();
  const print = vi.fn();
  const append = framesStillLoading();
  try {
    void printHtmlInHiddenFrame('<p>Card</p>', { timers, print, delayMs });
    await timers.advance(10_000);
    expect(print).not.toHaveBeenCalled();
    const frame = frames()[0];
    expect(frame.dataset.printState).toBe('loading');
    frame.contentWindow?.dispatchEvent(new Event('load'));
    await timers.advance(settle - 1);
    expect(print).not.toHaveBeenCalled();
    await timers.advance(1);
    expect(print).toHaveBeenCalledWith(frame.contentWindow);
  } finally {
    append.mockRestore();
  }
});

test('a page with pictures waits for each to load or fail, then 100 ms', async () => {
  const timers = new FakeTimers();
  const print = vi.fn();
  const html = codeSheetHtml('Code', ['line'], PIXEL) + '<img src="missing.png" alt="">';
  void printHtmlInHiddenFrame(html, { timers, print });
  await timers.advance(0);
  const images = [...(frames()[0].contentDocument?.images ?? [])];
  expect(images).toHaveLength(2);
  for (const img of images) Object.defineProperty(img, 'complete', { value: false });

  await timers.advance(5_000);
  expect(print).not.toHaveBeenCalled();
  images[0].dispatchEvent(new Event('load'));
  await timers.advance(5_000);
  expect(print).not.toHaveBeenCalled();
  images[1].dispatchEvent(new Event('error'));
  await timers.advance(99);
  expect(print).not.toHaveBeenCalled();
  await timers.advance(1);
  expect(print).toHaveBeenCalledTimes(1);
  await timers.advance(REMOVE_AFTER_PRINT_MS);
  expect(frames()).toHaveLength(0);
});

test('a failing print call still removes the frame and reports the failure', async () => {
  const timers = new FakeTimers();
  const print = vi.fn(() => {
    throw new Error('No printer.');
  });
  const done = printHtmlInHiddenFrame('<p>x</p>', { timers, print });
  const outcome = done.then(
    () => 'printed',
    (err: Error) => err.message,
  );
  await timers.advance(200);
  expect(await outcome).toBe('No printer.');
  expect(frames()).toHaveLength(0);
});

test('escapeHtml makes all five markup characters plain text, single quotes included', () => {
  const text = `<b class='x'>"Tom" & Jerry</b>`;
  const escaped = escapeHtml(text);
  expect(escaped).toBe('&lt;b class=&#39;x&#39;&gt;&quot;Tom&quot; &amp; Jerry&lt;/b&gt;');
  const attribute = parse(`<p title='${escaped}'>${escaped}</p>`).querySelector('p')!;
  expect(attribute.title).toBe(text);
  expect(attribute.textContent).toBe(text);
});
