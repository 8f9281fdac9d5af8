import type { MouseEvent } from 'react';

/** Enter or Space on a focused control arrives as a click with no pointer detail. */
export const keyboardClick = (event: MouseEvent) => event.detail === 0;
