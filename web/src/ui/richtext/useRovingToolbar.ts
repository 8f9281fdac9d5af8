// A toolbar is one Tab stop: its last-used control holds tabindex 0 and the rest -1, and the
// arrow keys, Home and End move among them. The controls come from many components, so the
// stops are kept on the DOM after each render rather than threaded through their props.
import { useLayoutEffect, useRef, type KeyboardEvent, type RefObject } from 'react';

// A palette's swatches open inside the toolbar but are walked by the palette itself.
const CONTROLS = 'button:not([disabled]), select:not([disabled])';
const OWN_KEYS = ['ArrowLeft', 'ArrowRight', 'Home', 'End'];

function controlsOf(toolbar: HTMLElement): HTMLElement[] {
  return Array.from(toolbar.querySelectorAll<HTMLElement>(CONTROLS)).filter(
    (el) => !el.closest('[role="menu"]'),
  );
}

export function useRovingToolbar(): {
  toolbarRef: RefObject<HTMLDivElement>;
  onKeyDown: (event: KeyboardEvent<HTMLDivElement>) => void;
  onFocus: (event: { target: EventTarget }) => void;
} {
  const toolbarRef = useRef<HTMLDivElement>(null);
  const current = useRef<HTMLElement | null>(null);

  // Tools come and go (the table's, a disabled Undo): the stop falls back to the first control.
  useLayoutEffect(() => {
    const toolbar = toolbarRef.current;
    if (!toolbar) return;
    const controls = controlsOf(toolbar);
    const stop =
      current.current && controls.includes(current.current) ? current.current : controls[0];
    for (const el of toolbar.querySelectorAll<HTMLElement>('button, select'))
      el.tabIndex = el === stop ? 0 : -1;
  });

  const makeStop = (toolbar: HTMLElement, target: HTMLElement) => {
    for (const el of toolbar.querySelectorAll<HTMLElement>('button, select'))
      el.tabIndex = el === target ? 0 : -1;
    current.current = target;
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const toolbar = toolbarRef.current;
    if (!toolbar || !OWN_KEYS.includes(event.key)) return;
    const controls = controlsOf(toolbar);
    const at = controls.indexOf(event.target as HTMLElement);
    if (at === -1) return;
    event.preventDefault();
    const last = controls.length - 1;
    const next =
      event.key === 'Home'
        ? 0
        : event.key === 'End'
          ? last
          : event.key === 'ArrowRight'
            ? at === last
              ? 0
              : at + 1
            : at === 0
              ? last
              : at - 1;
    makeStop(toolbar, controls[next]);
    controls[next].focus();
  };

  // Focus that arrives another way (a press, a palette closing) makes that control the stop.
  const onFocus = ({ target }: { target: EventTarget }) => {
    const toolbar = toolbarRef.current;
    if (!toolbar || !controlsOf(toolbar).includes(target as HTMLElement)) return;
    if (current.current !== target) makeStop(toolbar, target as HTMLElement);
  };

  return { toolbarRef, onKeyDown, onFocus };
}
