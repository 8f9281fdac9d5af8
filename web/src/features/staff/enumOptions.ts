import type { KitOption } from '../../ui/kit';
import { isInitialism, titleCase } from '@tvh/common/naming/textCase';

/**
 * An enumeration value as the staff forms label it: FULL_TIME → "Full Time", IT_MANAGER →
 * "IT Manager" (an initialism stays in capitals).
 */
export const enumWords = (value: unknown): string =>
  value === null || value === undefined || value === ''
    ? ''
    : String(value)
        .split('_')
        .filter(Boolean)
        .map((word) => (isInitialism(word) ? word.toUpperCase() : titleCase(word)))
        .join(' ');

export const enumOptions = (values: readonly string[]): KitOption[] =>
  values.map((v) => [v, enumWords(v)] as const);
