// When a value of the validated input counts as invalid, by input type.
export type InputType = 'text' | 'password' | 'email' | 'number' | 'tel' | 'date';

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export function isInvalidInput(type: InputType, value: unknown, min?: number): boolean {
  const text = value === null || value === undefined ? '' : String(value);
  switch (type) {
    case 'password':
      return text.length < (min ?? 4);
    case 'email':
      return !EMAIL.test(text.trim());
    case 'number': {
      const floor = typeof min === 'number' && Number.isFinite(min) ? min : 1;
      return text === '' || !(Number(text) >= floor);
    }
    case 'tel':
      return text.length < (min ?? 10);
    case 'date':
      return text === '';
    default:
      return text.length < (min ?? 3);
  }
}

export function lengthRefusal(len: number): string {
  return `Text can't be longer than ${len} characters`;
}
