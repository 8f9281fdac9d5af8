// Prints a page of our own making without showing it: the page goes into a 1 × 1 frame kept off
// the screen and is printed once the frame has loaded and its pictures have settled. The web view
// puts off a frame's print while the frame is still loading, so printing earlier could come to
// nothing if the frame went meanwhile. The frame stays until the print is over (its `afterprint`),
// or, for a view that never says, a minute after the call.
//
// A window driven by WebDriver ignores window.print() altogether: no print request reaches the
// host there. The frame's `data-print-state` says how far the print has come ("loading", then
// "asked" once print() was called), which is what a test driving that window can see.

export interface PrintTimers {
  setTimeout(run: () => void, ms: number): unknown;
}

export interface PrintFrameDeps {
  readonly timers?: PrintTimers;
  readonly document?: Document;
  /** Opens the print dialog for the frame's window. */
  readonly print?: (frameWindow: Window) => void;
  /**
   * A fixed wait between the frame's loading and its print, for pages whose own layout needs
   * it; without one the page prints once its pictures have settled.
   */
  readonly delayMs?: number;
}

/** Time for layout after the pictures have loaded (or failed). */
export const SETTLE_AFTER_IMAGES_MS = 100;
/** Time for layout of a page without pictures. */
export const SETTLE_WITHOUT_IMAGES_MS = 200;
/** How long the frame stays after the print call when the view never reports the print over. */
export const REMOVE_AFTER_PRINT_MS = 60_000;

export type PrintState = 'loading' | 'asked';

const defaultTimers: PrintTimers = {
  setTimeout: (run, ms) => globalThis.setTimeout(run, ms),
};

function imageSettled(image: HTMLImageElement): Promise<void> {
  if (image.complete) return Promise.resolve();
  return new Promise((resolve) => {
    const done = () => {
      image.removeEventListener('load', done);
      image.removeEventListener('error', done);
      resolve();
    };
    image.addEventListener('load', done);
    image.addEventListener('error', done);
  });
}

/** Resolves once the frame's document has finished loading (at once if it says it has). */
function frameLoaded(frameDoc: Document, frameWindow: Window): Promise<void> {
  const state = frameDoc.readyState;
  if (state !== 'loading' && state !== 'interactive') return Promise.resolve();
  return new Promise((resolve) =>
    frameWindow.addEventListener('load', () => resolve(), { once: true }),
  );
}

function printWindow(win: Window) {
  win.focus();
  win.print();
}

/** Resolves once the print dialog has been asked for; the frame is removed later on its own. */
export async function printHtmlInHiddenFrame(html: string, deps: PrintFrameDeps = {}) {
  const timers = deps.timers ?? defaultTimers;
  const doc = deps.document ?? globalThis.document;
  const print = deps.print ?? printWindow;

  const frame = doc.createElement('iframe');
  frame.setAttribute('aria-hidden', 'true');
  frame.setAttribute('tabindex', '-1');
  frame.setAttribute('data-print-state', 'loading' satisfies PrintState);
  frame.title = 'Print';
  frame.width = '1';
  frame.height = '1';
  Object.assign(frame.style, {
    position: 'fixed',
    left: '-10000px',
    top: '0',
    width: '1px',
    height: '1px',
    border: '0',
  });
  doc.body.appendChild(frame);

  const remove = () => {
    if (frame.isConnected) frame.remove();
  };
  try {
    const frameDoc = frame.contentDocument;
    const frameWindow = frame.contentWindow;
    if (!frameDoc || !frameWindow) throw new Error('The print frame could not be opened.');
    frameDoc.open();
    frameDoc.write(html);
    frameDoc.close();

    await frameLoaded(frameDoc, frameWindow);
    let settle = deps.delayMs;
    if (settle === undefined) {
      const images = Array.from(frameDoc.images);
      await Promise.all(images.map(imageSettled));
      settle = images.length > 0 ? SETTLE_AFTER_IMAGES_MS : SETTLE_WITHOUT_IMAGES_MS;
    }
    await new Promise<void>((resolve) => timers.setTimeout(resolve, settle));
    frameWindow.addEventListener?.('afterprint', remove, { once: true });
    frame.setAttribute('data-print-state', 'asked' satisfies PrintState);
    try {
      print(frameWindow);
    } finally {
      timers.setTimeout(remove, REMOVE_AFTER_PRINT_MS);
    }
  } catch (err) {
    remove();
    throw err;
  }
}
