// The requests a newly opened area's screens start while its first frame is drawn go out once
// that frame is on screen. Sent at once, they are answered by then (the school server is near),
// and reading, storing and drawing the answers holds back the frame after the first. A hidden
// window draws no frames: the hold then ends after a short wait instead.
import { ApolloLink, Observable, type FetchResult } from '@apollo/client';

const LONGEST_HOLD_MS = 100;

let held: Promise<void> | null = null;

/** Holds the requests started from now on until the page's next frame has been drawn. */
export function holdRequestsForNextFrame(): void {
  if (held || typeof requestAnimationFrame !== 'function') return;
  held = new Promise((resolve) => {
    const release = () => {
      clearTimeout(fallback);
      held = null;
      resolve();
    };
    const fallback = setTimeout(release, LONGEST_HOLD_MS);
    requestAnimationFrame(() => setTimeout(release, 0));
  });
}

/** Sends a request at once, or, while a hold lasts, when it ends. */
export function firstFrameLink(): ApolloLink {
  return new ApolloLink((operation, forward) => {
    const hold = held;
    if (!hold) return forward(operation);
    return new Observable<FetchResult>((observer) => {
      let live = true;
      let sent: { unsubscribe(): void } | null = null;
      void hold.then(() => {
        if (live) sent = forward(operation).subscribe(observer);
      });
      return () => {
        live = false;
        sent?.unsubscribe();
      };
    });
  });
}
