// The time the awards and voting pages reason with (voting windows, local ids, stamps), given
// by the surroundings so a test sets it.
import { createContext, useContext } from 'react';

export type Now = () => number;

export const ClockContext = createContext<Now>(() => Date.now());

export const useClock = (): Now => useContext(ClockContext);
