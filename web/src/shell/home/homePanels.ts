import type { ComponentType } from 'react';

/**
 * The panels other parts of the application show on the administrator's home, in order: the
 * home statistics, the upcoming school items and the Control Room. Each adds its own here.
 */
export const HOME_PANELS: readonly ComponentType[] = [];
