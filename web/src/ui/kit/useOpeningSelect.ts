// A select whose choice opens something (a new note for a week, say). A closed select changes
// its value on every arrow key, so opening on each change would leave a keyboard user only the
// first option or two: a choice made by the arrows (or typed letters) is only held and shown,
// and Enter opens it. A choice from the open list, by pointer or by keyboard, opens at once.
import { useRef, useState, type ChangeEvent, type KeyboardEvent } from 'react';

// The keys that move a closed select's value; Space and Alt+arrows open its list instead.
const MOVING_KEYS = new Set([
  'ArrowUp',
  'ArrowDown',
  'ArrowLeft',
  'ArrowRight',
  'Home',
  'End',
  'PageUp',
  'PageDown',
]);

const movesValue = (event: KeyboardEvent) =>
  !event.altKey &&
  !event.ctrlKey &&
  !event.metaKey &&
  (MOVING_KEYS.has(event.key) || (event.key.length === 1 && event.key !== ' '));

export function useOpeningSelect(openChoice: (value: string) => void) {
  const [held, setHeld] = useState('');
  const keyed = useRef(false);
  const commit = (value: string) => {
    setHeld('');
    if (value) openChoice(value);
  };
  return {
    value: held,
    onKeyDown: (event: KeyboardEvent<HTMLSelectElement>) => {
      if (event.key === 'Enter' && held) {
        event.preventDefault();
        commit(held);
        return;
      }
      keyed.current = movesValue(event);
    },
    // A key that moved nothing (Down on the last option) must not hold a later pointer choice.
    onKeyUp: () => {
      keyed.current = false;
    },
    onChange: (event: ChangeEvent<HTMLSelectElement>) => {
      const value = event.target.value;
      const byArrows = keyed.current;
      keyed.current = false;
      if (byArrows) setHeld(value);
      else commit(value);
    },
  };
}
