import { valueFromASTUntyped, type FieldNode, type OperationDefinitionNode } from 'graphql';

// A field's arguments, read once the same way for every reader of them: the request's cost
// estimate and the resolver that runs.

/**
 * The request's variables with the operation's defaults filled in where a variable was not
 * sent, so a default page size is weighed as the resolver will read it.
 */
export function withVariableDefaults(
  operation: OperationDefinitionNode,
  variables: Record<string, unknown>,
): Record<string, unknown> {
  let filled = variables;
  for (const definition of operation.variableDefinitions ?? []) {
    const name = definition.variable.name.value;
    if (definition.defaultValue && filled[name] === undefined) {
      if (filled === variables) filled = { ...variables };
      filled[name] = valueFromASTUntyped(definition.defaultValue);
    }
  }
  return filled;
}

/** The field's arguments with its variables put in. */
export function argumentsOf(field: FieldNode, variables: Record<string, unknown>) {
  const args: Record<string, unknown> = {};
  for (const arg of field.arguments ?? [])
    args[arg.name.value] = valueFromASTUntyped(arg.value, variables);
  return args;
}
