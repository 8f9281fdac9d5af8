// Keys for rows added on the page before the server gives them ids.
let counter = 0;

export function nextRowKey(): string {
  counter += 1;
  return `new-${counter}`;
}
