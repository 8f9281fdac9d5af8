// The password the setup wizard sends back to the server in its first steps. It is typed at
// sign-up (or at the sign-in that lands in the wizard) and lives only in this page's memory:
// never in storage, a record or the application store. A reload forgets it.

let remembered: string | null = null;

export function rememberSetupPassword(password: string): void {
  remembered = password || null;
}

/** The remembered password, which stays remembered until the wizard is past its use. */
export function takeSetupPassword(): string | null {
  return remembered;
}

export function forgetSetupPassword(): void {
  remembered = null;
}
